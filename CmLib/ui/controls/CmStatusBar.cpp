#include "CmStatusBar.h"

#include "CmColors.h"
#include "CmFocusController.h"
#include "CommonProperties.h"
#include "ControlProps.h"
#include "Frames.h"

#include <QtGui/QPainter>

using namespace orv::ui;

TCmStatusBar::TCmStatusBar(QWidget *parent) : QWidget(parent), m_commonProperties(new TCommonProperties(this))
{
    setFocusPolicy(Qt::NoFocus);
    resize(width(), 19);
    TCmFocusController::Instance()->RegisterStatusBar(this);
}

TCmStatusBar::~TCmStatusBar()
{
    TCmFocusController::Instance()->UnregisterStatusBar(this);
}

void TCmStatusBar::SetSimplePanel(bool on)
{
    m_simplePanel = on;
    update();
}

void TCmStatusBar::SetSimpleText(const QString &text)
{
    m_simpleText = text;
    update();
}

void TCmStatusBar::SetSizeGrip(bool on)
{
    m_sizeGrip = on;
    update();
}

void TCmStatusBar::AddPanel(const TStatusPanel &panel)
{
    m_panels.append(panel);
    update();
}

void TCmStatusBar::SetPanelText(int index, const QString &text)
{
    m_panels[index].Text = text;
    update();
}

QWidget *TCmStatusBar::HintWindow() const
{
    return window();
}

void TCmStatusBar::ShowHintOf(const QWidget *activeControl)
{
    const int h = m_hintPanelIndex;
    if (h < 0 || (!m_simplePanel && h >= PanelCount()) || !activeControl)
        return;
    const QString hint = hintOf(activeControl);
    if (m_simplePanel) {
        SetSimpleText(longHint(hint));
        return;
    }
    const QString longPart = longHint(hint);
    SetPanelText(h, longPart.isEmpty() ? hint : longPart);
}

void TCmStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    const int gap = 2;
    auto drawPanel = [&](QRect r, const QString &text, TAlignment alignment) {
        if (r.width() <= 0)
            return;
        frame3D(painter, r, clBtnShadow, clBtnHighlight, 1);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine
                          | (alignment == taRightJustify ? Qt::AlignRight : alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(2, 0, -2, 0), flags, text);
    };
    if (m_simplePanel) {
        drawPanel(QRect(0, gap, width(), height() - gap), m_simpleText, taLeftJustify);
        return;
    }
    int x = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const bool last = i == PanelCount() - 1;
        const int w = last ? std::max(m_panels[i].Width, width() - x) : m_panels[i].Width;
        drawPanel(QRect(x, gap, w - gap, height() - gap), m_panels[i].Text, m_panels[i].Alignment);
        x += w;
    }
}
