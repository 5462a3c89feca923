#pragma once

#include "CmLib/core/framework/OrvTypes.h"
#include "CmLib/ui/common/CmTypes.h"
#include "CmLib/ui/common/ComponentOwner.h"

#include <QtWidgets/QToolButton>

#include <memory>

class TCommonProperties;

namespace orv::ui {
class FocusControlWatch;
}

// A key with its Shift, Ctrl and Alt flags, as the layouts store shortcuts.
using TShortCut = quint16;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The small button to the left of a data-aware edit (its FocusControl): a click opens the
// edit's list or lookup (message 1526), its shortcut puts the focus into the edit from
// anywhere in the program, and it moves, is enabled and is disabled with the edit.
class TCmSpeedButton : public QToolButton, public orv::ui::Loadable
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TCmSpeedButton(QWidget *parent = nullptr);
    ~TCmSpeedButton() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QWidget *FocusControl() const;
    virtual void SetFocusControl(QWidget *control);
    TOrvIconColor CmIcon() const { return m_cmIcon; }
    void SetCmIcon(TOrvIconColor icon);
    TShortCut ShortCut() const { return m_shortCut; }
    void SetShortCut(TShortCut shortCut);
    // Kept in layouts; no behaviour.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on) { m_autoSize = on; }

    // The glyph: a bitmap of two images side by side (enabled, disabled); it stands left or
    // right of the caption.
    void SetGlyph(const QPixmap &bitmap);
    bool HasGlyph() const { return !icon().isNull(); }
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool on) { setAutoRaise(on); }

    // orv::ui::Loadable: the stored shortcut is applied again once the layout is complete.
    void Loaded() override;

protected:
    // The click: the button's own handlers, then the focus control's list or lookup.
    virtual void Click();

    // The glyph and the caption side by side without spacing, centred (the glyph on the side
    // Layout says), over the button's frame.
    void paintEvent(QPaintEvent *event) override;

private:
    struct HotKey
    {
        int key;
        int modifiers;
    };
    static HotKey hotKeyOf(TShortCut shortCut);
    void registerHotKey();
    void releaseHotKey();
    bool hotKeyMessage(QEvent *event);

    TCommonProperties *m_commonProperties;
    std::unique_ptr<orv::ui::FocusControlWatch> m_watch;
    TOrvIconColor m_cmIcon = bcCustom;
    TShortCut m_shortCut = 0;
    bool m_autoSize = false;
    TButtonLayout m_layout = blGlyphLeft;
};
