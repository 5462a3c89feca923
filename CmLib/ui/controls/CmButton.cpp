/*
 * Implements a push button with a glyph, a caption and several looks: Qt's own drawing, a classic
 * raised frame, a flat frame and a flat rounded one. Enter and Escape arrive as a dialog-key
 * message, which dialogKey answers by clicking or declining. A click first passes the button's
 * modal result to its window. Painting goes from the frame, which shrinks the working rectangle,
 * to the glyph and caption placed inside it, and ends with the focus rectangle.
 */
#include "CmLib/ui/controls/CmButton.h"

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/Frames.h"
#include "CmLib/ui/common/VirtualKeys.h"

#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

using namespace orv::ui;

namespace {

// The values double as picture positions in the glyph strip, so their order must match the strip.
enum GlyphState { GlyphUp, GlyphDisabled, GlyphDown };

// The caption as drawn: without its accelerator marks ("&&" is a literal "&").
QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and keeps the character after it: "Sa&ve" gives "Save" and "A&&B" gives
        // "A&B". A lone mark at the end stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

struct ButtonLayout
{
    QPoint glyph;
    QRect text;
};

// Where glyph and caption go in the client rectangle, for the layout, margin (−1: centred)
// and spacing (−1: spread evenly) of the button.
ButtonLayout layoutButton(const QRect &client, QSize glyph, QSize text, TButtonLayout layout, int margin, int spacing)
{
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    QPoint glyphPos, textPos;
    if (horizontal) {
        // Across the layout direction both parts are centred, an odd remainder rounding up: 16
        // pixels of text in 25 start at 5.
        textPos.ry() = (client.height() - text.height() + 1) / 2;
        glyphPos.ry() = (client.height() - glyph.height() + 1) / 2;
    } else {
        textPos.rx() = (client.width() - text.width() + 1) / 2;
        glyphPos.rx() = (client.width() - glyph.width() + 1) / 2;
    }
    if (text.width() == 0 || glyph.width() == 0)
        spacing = 0;
    const int clientSize = horizontal ? client.width() : client.height();
    const int glyphSize = horizontal ? glyph.width() : glyph.height();
    const int textSize = horizontal ? text.width() : text.height();
    if (margin == -1) {
        if (spacing == -1) {
            // The free room is split in three. With 100 pixels, a glyph of 16 and text of 40,
            // margin and spacing are both 14, and the far side gets the remaining 16.
            margin = (clientSize - (glyphSize + textSize)) / 3;
            spacing = margin;
        } else {
            // With a fixed spacing the group is centred as one block: the same sizes and a spacing
            // of 4 give a margin of 20.
            margin = (clientSize - (glyphSize + spacing + textSize) + 1) / 2;
        }
    } else if (spacing == -1) {
        // With a fixed margin the caption is centred in the room after the glyph: a margin of 10
        // gives a spacing of 17.
        spacing = (clientSize - (margin + glyphSize) - textSize) / 2;
    }
    switch (layout) {
    case blGlyphLeft:
        glyphPos.rx() = margin;
        textPos.rx() = glyphPos.x() + glyph.width() + spacing;
        break;
    case blGlyphRight:
        // Measured from the far edge, with the caption then placed back from the glyph.
        glyphPos.rx() = client.width() - margin - glyph.width();
        textPos.rx() = glyphPos.x() - spacing - text.width();
        break;
    case blGlyphTop:
        glyphPos.ry() = margin;
        textPos.ry() = glyphPos.y() + glyph.height() + spacing;
        break;
    case blGlyphBottom:
        glyphPos.ry() = client.height() - margin - glyph.height();
        textPos.ry() = glyphPos.y() - spacing - text.height();
        break;
    }
    // Positions so far count from zero; adding the corner carries over the inset of the frame and
    // the shift of a pressed button.
    return {glyphPos + client.topLeft(), QRect(textPos + client.topLeft(), text)};
}

} // namespace

TCmButton::TCmButton(QWidget *parent) : QPushButton(parent), m_commonProperties(new TCommonProperties(this))
{
    resize(100, height());
    setAutoDefault(false);
    // The window's answer is set before the click handlers run.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Qt calls slots in the order they were connected, so connecting in the constructor puts
        // this one ahead of handlers added later.
        QWidget *form = window();
        // Tested first because setProperty would otherwise create a dynamic property on a window
        // that does not declare one.
        if (form != this && form->metaObject()->indexOfProperty("ModalResult") >= 0)
            form->setProperty("ModalResult", m_modalResult);
    });
    // The default look follows the focus as it moves between other controls.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (m_default)
            update();
    });
}

TCmButton::~TCmButton() = default;

void TCmButton::SetDefaultDraw(bool on)
{
    m_defaultDraw = on;
    // Qt's own drawing excludes the flat and XP looks, and switching either of those on ends it in
    // turn. Switching a look off does not bring another back.
    if (on) {
        m_flat = false;
        m_xpEffect = false;
    }
    update();
}

void TCmButton::SetFlat(bool on)
{
    m_flat = on;
    if (on)
        m_defaultDraw = false;
    update();
}

void TCmButton::SetXPEffect(bool on)
{
    m_xpEffect = on;
    if (on)
        m_defaultDraw = false;
    update();
}

void TCmButton::SetDefault(bool on)
{
    m_default = on;
    update();
}

void TCmButton::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

void TCmButton::SetNumGlyphs(int count)
{
    // The count divides the strip's width in glyphImage, so it must not be zero.
    m_numGlyphs = std::clamp(count, 1, 4);
    update();
}

void TCmButton::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TCmButton::SetMargin(int margin)
{
    m_margin = margin;
    update();
}

void TCmButton::SetSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

bool TCmButton::event(QEvent *event)
{
    if (WindowMessage::messageOf(event) == CM_DIALOGKEY) {
        const auto *message = static_cast<WindowMessage *>(event);
        // The message carries the key code in wParam and the shift state in lParam. The accepted
        // flag is the answer to the sender; returning true just says the event was handled here.
        event->setAccepted(dialogKey(int(message->wParam()), TShiftState(int(message->lParam()))));
        return true;
    }
    return QPushButton::event(event);
}

bool TCmButton::dialogKey(int key, TShiftState shift)
{
    if (!parentWidget() || !isVisible() || !isEnabled())
        return false;
    // Drops other modifiers, such as the keypad flag, so that the keypad's Enter compares as a
    // plain one.
    const TShiftState held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == VK_RETURN) {
        // Any other Enter is left to the window, which moves to the next field.
        const bool keys = held == Qt::ControlModifier || (held == Qt::NoModifier && !m_ctrlEnterToClick);
        // Ctrl+Enter qualifies with either setting, plain Enter unless m_ctrlEnterToClick is set,
        // and Shift+Enter does not. The button must also be the default one or hold the focus.
        if (keys && (m_default || isActiveControl())) {
            click();
            return true;
        }
        return false;
    }
    if (key == VK_ESCAPE && m_cancel && held == Qt::NoModifier) {
        click();
        return true;
    }
    return false;
}

bool TCmButton::isActiveControl() const
{
    // A window remembers its focus widget while inactive, so hasFocus is needed to tell that the
    // focus is really here.
    return window()->focusWidget() == this && hasFocus();
}

bool TCmButton::hasDefaultLook() const
{
    if (hasFocus())
        return true;
    const QWidget *focused = window()->focusWidget();
    // A default button gives up its look while another push button has the focus, and keeps it
    // while the focus is in, say, an edit field.
    return m_default && !(focused && focused->hasFocus() && qobject_cast<const QPushButton *>(focused));
}

void TCmButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // m_hover is set for flat buttons alone, so other buttons pass this test at each entry.
    if (m_hover || !isEnabled())
        return;
    if (m_mouseEnterFocus && isVisible() && focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::MouseFocusReason);
        update();
    }
    if (m_flat) {
        m_hover = true;
        update();
    }
}

void TCmButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (m_flat && m_hover && isEnabled()) {
        m_hover = false;
        update();
    }
}

void TCmButton::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    // Losing the focus ends the hover look even with the mouse still over the button; it returns
    // when the mouse enters again.
    m_hover = false;
    update();
}

QPixmap TCmButton::glyphImage(int state) const
{
    if (m_glyph.isNull())
        return {};
    // The pictures stand side by side: a strip of 48 by 16 with three pictures gives 16 each, the
    // disabled one starting at x = 16. A fourth picture counts for the width, but no state selects
    // it.
    const int width = m_glyph.width() / m_numGlyphs;
    // A state without a picture of its own falls back to the first one.
    const int index = state < m_numGlyphs ? state : GlyphUp;
    QPixmap image = m_glyph.copy(index * width, 0, width, m_glyph.height());
    // The bottom-left pixel names the transparent colour.
    const QColor transparent = image.toImage().pixelColor(0, image.height() - 1);
    image.setMask(image.createMaskFromColor(transparent, Qt::MaskInColor));
    // With a single picture the style generates the disabled version. This comes after masking, so
    // the style receives the image with its transparency.
    if (state == GlyphDisabled && m_numGlyphs < 2) {
        QStyleOption option;
        option.initFrom(this);
        image = style()->generatedIconPixmap(QIcon::Disabled, image, &option);
    }
    return image;
}

void TCmButton::paintEvent(QPaintEvent *event)
{
    // Qt paints the whole button in this mode; glyph strip, margin and spacing play no part.
    if (m_defaultDraw) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const bool pressed = isDown();
    const bool emphasised = hasDefaultLook() || hasFocus() || m_hover;
    QRect r = rect();
    drawFrame(painter, r, emphasised, pressed);
    // drawFrame leaves a different inset for each look. Starting again from the full rectangle
    // fixes it at one pixel, so that a button of 100 by 25 always gives 98 by 23 here and the
    // caption does not jump with the frame's depth.
    if (hasDefaultLook())
        r = rect().adjusted(1, 1, -1, -1);
    // Moves glyph and caption together, so the content seems to sink with the button.
    if (pressed)
        r.translate(1, 1);
    drawGlyphAndCaption(painter, r, emphasised, pressed);
    if (hasDefaultLook() && hasFocus() && !m_flat)
        focusRect(painter, rect().adjusted(4, 4, -4, -4));
}

void TCmButton::drawFrame(QPainter &painter, QRect &r, bool emphasised, bool pressed) const
{
    if (m_flat && m_xpEffect) {
        painter.fillRect(r, toQColor(clBtnFace));
        rectangle(painter, r, cl3DLight);
        const QRect rounded = r.adjusted(2, 2, -2, -2);
        auto roundFrame = [&](TColor color) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(toQColor(color), 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(rounded.adjusted(0, 0, -1, -1), 3.5, 3.5);
            painter.restore();
        };
        roundFrame(0x808080);
        // Painted over the first outline on the same path, so the navy replaces it.
        if (emphasised)
            roundFrame(clNavy);
        if (pressed)
            roundFrame(clNavy);
    } else if (m_flat) {
        painter.fillRect(r, toQColor(clBtnFace));
        // A raised (or sunken) edge along the left and top sides.
        const QPoint bottomLeft(r.left(), r.bottom()), topLeft(r.left(), r.top()), topRight(r.right() - 1, r.top());
        if (emphasised) {
            rectangle(painter, r, clBtnShadow);
            // Laid over the full outline, which leaves the other colour on the right and bottom
            // sides. The line ends one pixel early, so the top-right corner keeps the outline's
            // colour.
            polyline(painter, {bottomLeft, topLeft, topRight}, clBtnHighlight);
        }
        // Drawn last with the colours swapped, so a button both emphasised and pressed looks
        // sunken.
        if (pressed) {
            rectangle(painter, r, clBtnHighlight);
            polyline(painter, {bottomLeft, topLeft, topRight}, clBtnShadow);
        }
    }
    if (m_flat) {
        r.adjust(1, 1, -1, -1);
        return;
    }
    // The dark outline takes the outermost pixel, and the frame below is drawn inside what
    // remains.
    if (hasDefaultLook() || hasFocus()) {
        rectangle(painter, r, clWindowFrame);
        r.adjust(1, 1, -1, -1);
    }
    if (pressed) {
        // A pressed button gets a single shadow outline in place of the two raised rings.
        painter.fillRect(r, toQColor(clBtnFace));
        rectangle(painter, r, clBtnShadow);
        r.adjust(1, 1, -1, -1);
    } else {
        pushButtonFrame(painter, r);
    }
}

void TCmButton::drawGlyphAndCaption(QPainter &painter, const QRect &r, bool emphasised, bool pressed) const
{
    // Disabled is tested first and so outranks pressed.
    const int state = !isEnabled() ? GlyphDisabled : pressed ? GlyphDown : GlyphUp;
    const QPixmap glyph = glyphImage(state);
    QFont font = this->font();
    painter.setFont(font);
    // Measured without the accelerator marks, because drawText below receives the raw text and
    // turns the marks into underlines; counting them would make the caption's rectangle too wide.
    const QString caption = shownCaption(text());
    const QFontMetrics metrics(font);
    const QSize textSize = caption.isEmpty() ? QSize() : QSize(metrics.horizontalAdvance(caption), metrics.height());
    const ButtonLayout place = layoutButton(r, glyph.isNull() ? QSize() : glyph.size(), textSize, m_layout, m_margin, m_spacing);
    if (!glyph.isNull())
        painter.drawPixmap(place.glyph, glyph);
    if (caption.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!isEnabled()) {
        painter.setPen(toQColor(clBtnHighlight));
        // The engraved look: a highlight copy one pixel right and down, then the shadow text over
        // it. Reversed, the highlight would cover the text.
        painter.drawText(place.text.translated(1, 1), flags, text());
        painter.setPen(toQColor(clBtnShadow));
        painter.drawText(place.text, flags, text());
        return;
    }
    QColor color = palette().color(QPalette::ButtonText);
    // Depends on the XP effect alone, so a button that is not flat also gets the navy caption when
    // emphasised.
    if (m_xpEffect && emphasised)
        color = toQColor(clNavy);
    painter.setPen(color);
    painter.drawText(place.text, flags, text());
}
