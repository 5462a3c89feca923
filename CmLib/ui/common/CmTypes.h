#pragma once

#include "CmLib/core/framework/EnumSet.h"

#include <QtCore/Qt>

#include <cstdint>
#include <functional>

class QObject;

// The small types every control and window of the library shares, under the names the
// window layouts use.

// An event that only names its sender.
using TNotifyEvent = std::function<void(QObject *sender)>;

// The Shift, Ctrl and Alt keys held with a key or a click.
using TShiftState = Qt::KeyboardModifiers;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = orv::EnumSet<TAnchorKind>;
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };
enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
// Where a button's glyph stands beside its caption.
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = orv::EnumSet<TBorderIcon>;
enum TPosition : std::uint8_t { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };

// The answer of a modal window.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
