/*
 * Keeps a list of item texts, one child radio button per text and a selected index in step. Clicks
 * arrive through the buttons' toggled signal and code changes through SetItemIndex; both update
 * m_itemIndex before emitting ItemIndexChanged. Changes of items, columns or size lead to
 * arrangeButtons, while paintEvent draws only the frame and caption behind the buttons.
 */
#include "CmLib/ui/controls/CmRadioGroup.h"

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CommonProperties.h"

#include <QtGui/QPainter>
#include <QtWidgets/QRadioButton>

using namespace orv::ui;

TCmRadioGroup::TCmRadioGroup(QWidget *parent) : QWidget(parent), m_commonProperties(new TCommonProperties(this))
{
    setFocusPolicy(Qt::NoFocus);
    resize(185, 105);
}

TCmRadioGroup::~TCmRadioGroup() = default;

void TCmRadioGroup::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TCmRadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        // Checked before the connection is made, so restoring the selection on rebuilt buttons
        // does not emit ItemIndexChanged.
        button->setChecked(i == m_itemIndex);
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && m_itemIndex != i) {
                m_itemIndex = i;
                emit ItemIndexChanged(i);
            }
        });
        button->show();
        m_buttons.append(button);
    }
    // An index that no longer has a button falls back to no selection, without a signal.
    if (m_itemIndex >= items.size())
        m_itemIndex = -1;
    arrangeButtons();
}

void TCmRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= m_buttons.size())
        index = -1;
    if (index >= 0)
        m_buttons[index]->setChecked(true);
    else
        for (QRadioButton *button : std::as_const(m_buttons)) {
            // An auto-exclusive button that is the checked one of its group cannot be unchecked,
            // so exclusivity is lifted for the moment of clearing.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    // Checking a button has already run the toggled handler, which stored the index and emitted,
    // so this does not emit twice. It matters for -1, since that handler ignores buttons going
    // off.
    if (m_itemIndex != index) {
        m_itemIndex = index;
        emit ItemIndexChanged(index);
    }
}

void TCmRadioGroup::SetColumns(int columns)
{
    m_columns = std::clamp(columns, 1, 16);
    arrangeButtons();
}

void TCmRadioGroup::SetDrawBorder(bool on)
{
    m_drawBorder = on;
    update();
}

void TCmRadioGroup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeButtons();
}

// The buttons share the room below the caption, column by column.
void TCmRadioGroup::arrangeButtons()
{
    if (m_buttons.isEmpty())
        return;
    const int textHeight = QFontMetrics(font()).height();
    // Rounds up so that no item is left over: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 per
    // column, rows 0 to 2 and then 3 to 4.
    const int perColumn = (int(m_buttons.size()) + m_columns - 1) / m_columns;
    const int buttonWidth = (width() - 10) / m_columns;
    const int room = height() - textHeight - 5;
    const int buttonHeight = room / perColumn;
    // Half of the pixels lost in the division go above the first row: a room of 87 for 4 rows
    // gives 21 each with 3 left, so 1 is added.
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin,
                                  buttonWidth, buttonHeight);
}

void TCmRadioGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const int h = QFontMetrics(font()).height();
    // The frame starts at about half the text height, so its top line runs behind the caption.
    QRect r(0, h / 2 - 1, width(), height() - (h / 2 - 1));
    if (m_drawBorder) {
        r.adjust(1, 1, 0, 0);
        painter.setPen(QPen(toQColor(clBtnHighlight), 0));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.translate(-1, -1);
        painter.setPen(QPen(toQColor(clBtnShadow), 0));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (m_caption.isEmpty())
        return;
    const QRect text = painter.fontMetrics().boundingRect(m_caption);
    const QRect place(8, 0, text.width(), h);
    // Painted after the frame to blank out the stretch of line under the caption.
    painter.fillRect(place, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, m_caption);
}
