/*
 * Runs a tool button that serves another control, its focus control. A FocusControlWatch passes on
 * that control's moves and enabled state and hands its events to hotKeyMessage, which answers the
 * shortcut by moving the focus. A click is queued to Click, which sends the control a message. The
 * hot key is registered on the control itself, so it depends on both m_shortCut and the watched
 * control, and must be released before either changes. Painting is done by hand to place glyph and
 * caption without a gap.
 */
#include "CmLib/ui/controls/CmSpeedButton.h"

#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/CompanionHolder.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/FocusControlWatch.h"
#include "CmLib/ui/common/HotKeys.h"
#include "CmLib/ui/controls/SpeedButtonGlyphs.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

using namespace orv::ui;

TCmSpeedButton::TCmSpeedButton(QWidget *parent) : QToolButton(parent), m_commonProperties(new TCommonProperties(this))
{
    // A speed button never takes the focus from the edit it serves.
    setFocusPolicy(Qt::NoFocus);
    resize(23, 22);
    QFont bold = font();
    bold.setBold(true);
    bold.setUnderline(true);
    setFont(bold);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(false);
    m_watch = std::make_unique<FocusControlWatch>(FocusControlWatch::Handlers{
        .focusIn = {},
        .focusOut = {},
        .moved = [this](QPoint distance) { move(pos() + distance); },
        .enabledChanged = [this](bool enabled) { setEnabled(enabled); },
        .event = [this](QEvent *event) { return hotKeyMessage(event); },
    });
    // Queued, so the window's own click handlers (wired after this one) run first.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); }, Qt::QueuedConnection);
}

TCmSpeedButton::~TCmSpeedButton()
{
    // Releases the hot key and the link while m_watch still exists, since both steps ask it for
    // the control.
    SetFocusControl(nullptr);
}

QWidget *TCmSpeedButton::FocusControl() const
{
    return m_watch->control();
}

void TCmSpeedButton::SetFocusControl(QWidget *control)
{
    QWidget *previous = m_watch->control();
    orv::ui::ReleaseFromPrevious(previous, control, this);
    // Release comes before setControl because it looks up the control through the watch; after the
    // switch it would address the new control and leave the old one's key registered.
    releaseHotKey();
    m_watch->setControl(control);
    registerHotKey();
    if (control) {
        // The button writes in the edit's face and size (bold and underlined).
        QFont own = font();
        own.setFamily(control->font().family());
        // A font sized in points reports -1 as its pixel size, so the size is copied in the unit
        // the control's font uses.
        if (control->font().pixelSize() > 0)
            own.setPixelSize(control->font().pixelSize());
        else
            own.setPointSizeF(control->font().pointSizeF());
        setFont(own);
    }
}

void TCmSpeedButton::SetCmIcon(TOrvIconColor icon)
{
    // An icon value without a row in the table leaves the present glyph and font colour alone; the
    // value is still stored.
    if (const SpeedButtonIcon *row = speedButtonIcon(icon)) {
        setControlFontColor(this, row->fontColor);
        SetGlyph(speedButtonBitmap(*row));
    }
    m_cmIcon = icon;
}

void TCmSpeedButton::SetGlyph(const QPixmap &bitmap)
{
    if (bitmap.isNull()) {
        setIcon(QIcon());
        return;
    }
    // The left half serves the enabled state and the right half the disabled one: a 32 by 16
    // bitmap yields two glyphs of 16 by 16.
    const int width = bitmap.width() / 2;
    QIcon glyph;
    glyph.addPixmap(bitmap.copy(0, 0, width, bitmap.height()), QIcon::Normal);
    glyph.addPixmap(bitmap.copy(width, 0, width, bitmap.height()), QIcon::Disabled);
    setIcon(glyph);
    setIconSize(QSize(width, bitmap.height()));
}

void TCmSpeedButton::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TCmSpeedButton::SetShortCut(TShortCut shortCut)
{
    // The old key is worked out from m_shortCut, so it must be released before the new value is
    // stored.
    releaseHotKey();
    m_shortCut = shortCut;
    if (shortCut != 0) {
        registerHotKey();
        const HotKey key = hotKeyOf(shortCut);
        // The hint is built from the key as stored, not from key.key, so a Ctrl digit is described
        // by its digit code even though the keypad code is registered.
        setHint(this, HotKeys::KeyText(key.modifiers, shortCut & 0xFF));
    } else {
        setText(QString());
    }
}

void TCmSpeedButton::Loaded()
{
    // Goes through the setter again, which releases any earlier registration, registers on the
    // control linked by now and refreshes the hint.
    SetShortCut(m_shortCut);
}

// Ctrl with a digit means the keypad's digit (the main keyboard's digits stay typing keys).
TCmSpeedButton::HotKey TCmSpeedButton::hotKeyOf(TShortCut shortCut)
{
    int key = shortCut & 0xFF;
    const int modifiers = (shortCut & scAlt ? HotKeys::ModAlt : 0) | (shortCut & scCtrl ? HotKeys::ModControl : 0)
                          | (shortCut & scShift ? HotKeys::ModShift : 0);
    // For example 0x4031 splits into key 0x31 and Ctrl, and becomes 0x61, the virtual key of the
    // keypad's 1. With Alt or Shift added the key stays 0x31.
    if (modifiers == HotKeys::ModControl && key >= 0x30 && key <= 0x3A)
        key += 0x30;
    return {key, modifiers};
}

void TCmSpeedButton::registerHotKey()
{
    if (m_shortCut == 0 || !FocusControl())
        return;
    const HotKey key = hotKeyOf(m_shortCut);
    // The key code is passed a second time as the hot key's id, which is why releaseHotKey and
    // hotKeyMessage can work from the key code alone.
    HotKeys::Register(FocusControl(), key.key, key.modifiers, key.key);
}

void TCmSpeedButton::releaseHotKey()
{
    if (m_shortCut != 0 && FocusControl())
        HotKeys::Unregister(FocusControl(), hotKeyOf(m_shortCut).key);
}

// The shortcut pressed anywhere in the program: the edit takes the focus when it can.
bool TCmSpeedButton::hotKeyMessage(QEvent *event)
{
    if (WindowMessage::messageOf(event) != WM_HOTKEY || m_shortCut == 0)
        return false;
    // The cast relies on the check above having identified the event as a window message.
    const auto *message = static_cast<const WindowMessage *>(event);
    const HotKey key = hotKeyOf(m_shortCut);
    // WM_HOTKEY carries the id in wParam and the modifier flags in the low word of lParam; both
    // must match, as other hot keys may arrive at the same control.
    if (message->wParam() != key.key || (message->lParam() & 0xFFFF) != key.modifiers)
        return false;
    QWidget *control = FocusControl();
    if (control && canFocus(control))
        control->setFocus(Qt::ShortcutFocusReason);
    return false;
}

void TCmSpeedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Text and icon are taken out of the option so that the style draws the frame alone; both are
    // painted below at positions worked out here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QPixmap glyph = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const int glyphWidth = glyph.isNull() ? 0 : glyph.width() / glyph.devicePixelRatio();
    QRect text = fontMetrics().boundingRect(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    const int textWidth = caption.isEmpty() ? 0 : text.width();
    const int shift = isDown() ? 1 : 0;
    // Centres glyph and caption as one block: a width of 23 with a glyph of 9 and a text of 8
    // starts at 3, and the caption follows at 12. While the button is down everything shifts by
    // one pixel.
    int left = (width() - glyphWidth - textWidth) / 2 + shift;
    const bool glyphFirst = m_layout != blGlyphRight;
    if (!glyph.isNull())
        painter.drawPixmap(glyphFirst ? left : left + textWidth, (height() - glyph.height()) / 2 + shift, glyph);
    if (!caption.isEmpty()) {
        text.moveLeft(glyphFirst ? left + glyphWidth : left);
        text.moveTop(text.top() + shift);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }
}

void TCmSpeedButton::Click()
{
    // Without a focus control the click has no effect here.
    if (QWidget *control = FocusControl())
        sendMessage(control, WM_CMSPOCKOPEN);
}
