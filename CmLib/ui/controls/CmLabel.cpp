/*
 * Shows a caption and, when linked to a focus control, listens to that control's events. Focus
 * changes switch the label's font colour, and moves shift the label by the same distance.
 * SetFocusControl replaces the listener and the buddy together, then rebuilds the shown text.
 */
#include "CmLabel.h"

#include <QtGui/QMoveEvent>

using namespace orv::ui;

TCmLabel::TCmLabel(QWidget *parent) : QLabel(parent), m_commonProperties(new TCommonProperties(this))
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

TCmLabel::~TCmLabel()
{
    // The pointer turns null when the focus control is destroyed first; the listener is then not
    // removed through it.
    if (m_focusControl && m_listener)
        RemoveMessageListener(GetCommonProperties(m_focusControl), m_listener);
}

void TCmLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    showCaption();
}

void TCmLabel::showCaption()
{
    // The accelerator mark shows as an underline only with a control to focus.
    setText(m_caption);
    if (!m_focusControl) {
        QString shown;
        for (qsizetype i = 0; i < m_caption.size(); ++i) {
            // Drops the mark but keeps the character after it: &Name shows as Name, A && B as A &
            // B. A lone & at the end stays.
            if (m_caption[i] == u'&' && i + 1 < m_caption.size())
                ++i;
            shown.append(m_caption[i]);
        }
        setText(shown);
    }
    if (m_autoSize)
        adjustSize();
}

void TCmLabel::SetAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void TCmLabel::SetTransparent(bool on)
{
    m_transparent = on;
    setAutoFillBackground(!on);
}

void TCmLabel::SetColor(TColor color)
{
    m_color = color;
    setControlColor(this, color);
}

void TCmLabel::SetFontColor(TColor color)
{
    m_fontColor = color;
    setControlFontColor(this, color);
}

void TCmLabel::SetFocusControl(QWidget *control)
{
    if (control == m_focusControl)
        return;
    // The old registration must go before m_focusControl changes, as it is looked up through that
    // control.
    if (m_focusControl && m_listener)
        RemoveMessageListener(GetCommonProperties(m_focusControl), m_listener);
    m_listener = nullptr;
    m_focusControl = control;
    if (TCommonProperties *properties = GetCommonProperties(control))
        m_listener = properties->AddMessageListener([this](QEvent *event) { return FocusControlMessage(event); });
    setBuddy(control);
    showCaption();
}

bool TCmLabel::FocusControlMessage(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        m_savedFontColor = m_fontColor;
        setControlFontColor(this, m_focusFontColor);
        break;
    case QEvent::FocusOut:
        setControlFontColor(this, m_savedFontColor);
        break;
    case QEvent::Move: {
        const auto *move = static_cast<QMoveEvent *>(event);
        // The label keeps its offset: at x = 10, with the control moving from 50 to 70, it goes to
        // 70 + 10 - 50 = 30.
        FollowControl(move->pos().x() + x() - move->oldPos().x(), move->pos().y() + y() - move->oldPos().y());
        break;
    }
    default:
        break;
    }
    return false;
}

void TCmLabel::FollowControl(int left, int top)
{
    move(left, top);
}
