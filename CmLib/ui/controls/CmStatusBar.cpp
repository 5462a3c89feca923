/*
 * Draws a status bar in one of two layouts, a row of framed panels or a single panel across the
 * full width. The setters store their value and ask for a repaint, and paintEvent works out the
 * geometry anew from the stored panels. Hints reach the bar through ShowHintOf, which a focus
 * controller can call because the bar registers with it for its whole lifetime. A non-empty status
 * line covers both layouts until it is set empty again.
 */
#include "CmLib/ui/controls/CmStatusBar.h"

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/Frames.h"

#include <QtGui/QPainter>

using namespace orv::ui;

namespace {

constexpr int PanelGap = 2;    // between panels, and above them
constexpr int TextInset = 2;   // between a panel's frame and its text

} // namespace

TCmStatusBar::TCmStatusBar(QWidget *parent) : QWidget(parent), m_commonProperties(new TCommonProperties(this))
{
    setFocusPolicy(Qt::NoFocus);
    resize(width(), 19);
    TCmFocusController::Instance()->RegisterStatusBar(this);
}

TCmStatusBar::~TCmStatusBar()
{
    // Pairs with RegisterStatusBar in the constructor, so that the controller keeps no pointer to
    // a destroyed bar.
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
    // m_ownTexts runs parallel to m_panels, one entry for each panel at the same index;
    // SetPanelText and ShowHintOf rely on that.
    m_ownTexts.append(panel.Text);
    update();
}

void TCmStatusBar::SetPanelText(int index, const QString &text)
{
    m_panels[index].Text = text;
    m_ownTexts[index] = text;
    update();
}

void TCmStatusBar::ShowStatusLine(const QString &text)
{
    m_statusLine = text;
    repaint();   // at once: the program may be busy until the line goes again
}

void TCmStatusBar::SetPanelWidth(int index, int width)
{
    m_panels[index].Width = width;
    update();
}

int TCmStatusBar::PanelWidthFor(const QString &text) const
{
    // A few pixels to spare, so that the last letter never touches the frame.
    return fontMetrics().horizontalAdvance(text) + 2 * TextInset + PanelGap + 4;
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
    // Written straight to the panel and not through SetPanelText, which would overwrite the text
    // in m_ownTexts that must come back later. The order is the long hint, the whole hint, the
    // panel's own text.
    m_panels[h].Text = !longPart.isEmpty() ? longPart : !hint.isEmpty() ? hint : m_ownTexts.at(h);
    update();
}

void TCmStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    auto drawPanel = [&](QRect r, const QString &text, TAlignment alignment) {
        if (r.width() <= 0)
            return;
        frame3D(painter, r, clBtnShadow, clBtnHighlight, 1);
        const int flags = Qt::AlignVCenter | Qt::TextSingleLine
                          | (alignment == taRightJustify ? Qt::AlignRight : alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(TextInset, 0, -TextInset, 0), flags, text);
    };
    if (m_simplePanel || !m_statusLine.isEmpty()) {
        drawPanel(QRect(0, PanelGap, width(), height() - PanelGap),
                  m_statusLine.isEmpty() ? m_simpleText : m_statusLine, taLeftJustify);
        return;
    }
    int x = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const bool last = i == PanelCount() - 1;
        // In a bar 300 wide with three panels of 50, the last starts at x = 100 and gets 200; in a
        // bar too narrow it keeps its own 50 and runs past the edge.
        const int w = last ? std::max(m_panels[i].Width, width() - x) : m_panels[i].Width;
        drawPanel(QRect(x, PanelGap, w - PanelGap, height() - PanelGap), m_panels[i].Text, m_panels[i].Alignment);
        x += w;
    }
}
