/*
 * Plain data for an operating system version: numbers, service pack, kind and text. A record
 * nobody has filled reads as version 0 of kind wvUnknown, so it can't pass for a real Windows
 * release.
 */
#pragma once

#include <QtCore/QString>

#include <cstdint>

enum TOrvWinVersionKind : std::uint8_t {
    wvUnknown,
    wvWin95,
    wvWin98,
    wvWin98SE,
    wvWinNT,
    wvWinME,
    wvWin2000,
    wvWinXP,
    wvWin2003,
    wvWinVista,
    wvWin2008,
    wvWin7,
    wvWin2008R2,
    wvWin8,
    wvWin2012,
    wvWin81,
    wvWin2012R2,
    wvWin10,
    wvWin2016,
};

// The operating system's version, as the system-information service reports it.
struct TOrvWinVersion
{
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::uint32_t Build = 0;
    std::uint32_t ServicePackMajor = 0;
    std::uint32_t ServicePackMinor = 0;
    TOrvWinVersionKind Kind = wvUnknown;
    QString Text;
};
