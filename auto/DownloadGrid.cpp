/*
 * Draws a data source's table as a column of panels and lets a click choose the current record.
 * The scroll bar counts rows, not pixels, so its value is the row at the top, and painting,
 * clicking and repaintRow all turn rows into positions by it. Texts come from the table, but the
 * progress comes from the callback. Rows are 0-based here and record numbers 1-based, hence the
 * row + 1.
 */
#include "auto/DownloadGrid.h"

#include "CmLib/ui/common/CmColors.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

namespace {

constexpr int BarFrameHeight = 50;
constexpr int BarWidth = 17;
constexpr int TextLeft = 8;
constexpr int Gap = 6;   // between the texts, the bar's frame, the percentage and the border
const QString WidestPercent = QStringLiteral("100 %");

// The panel's texts, top to bottom: where each starts, its caption and the field after it.
struct PanelLine
{
    int top;
    bool bold;
    const char16_t *caption;
    const char16_t *field;
};

constexpr PanelLine PanelLines[] = {
    {4, true, u"", u"ModuleName"},
    {24, false, u"Executável: ", u"Executable"},
    {42, false, u"Version: ", u"Version"},
};

} // namespace

DownloadGrid::DownloadGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(RowCount);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    setFixedSize(PanelWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
                 PanelHeight * RowCount + 2 * frameWidth());
}

void DownloadGrid::setDataSource(orv::DataSource *source)
{
    m_source = source;
    refresh();
}

// No source, no data set or a closed one counts as no rows, which keeps paintEvent from calling
// paintPanel.
int DownloadGrid::rowCount() const
{
    orv::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    return set && set->active() ? set->recordCount() : 0;
}

void DownloadGrid::refresh()
{
    // With 5 rows the range is 0 to 2, so the last position shows rows 2, 3 and 4; three rows or
    // fewer leave nothing to scroll.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - RowCount));
    viewport()->update();
}

void DownloadGrid::repaintRow(int row)
{
    // With row 2 at the top, row 4 is painted at 128; a row out of view gives a place outside the
    // viewport and draws nothing. repaint paints at once, where update would wait for the event
    // loop.
    const int top = (row - verticalScrollBar()->value()) * PanelHeight;
    viewport()->repaint(0, top, PanelWidth, PanelHeight);
}

void DownloadGrid::mousePressEvent(QMouseEvent *event)
{
    orv::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    // With row 2 at the top, a click at y = 130 gives 2 + 130 / 64 = 4, which is record 5.
    const int row = verticalScrollBar()->value() + event->position().toPoint().y() / PanelHeight;
    if (set && row < rowCount()) {
        set->setRecNo(row + 1);
        viewport()->update();
    }
}

void DownloadGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    const int first = verticalScrollBar()->value();
    for (int row = first; row < std::min(rowCount(), first + RowCount + 1); ++row)
        paintPanel(painter, QRect(0, (row - first) * PanelHeight, PanelWidth, PanelHeight), row);
}

void DownloadGrid::paintPanel(QPainter &painter, const QRect &rect, int row)
{
    // Needs no null check: paintEvent gets here only for rows that rowCount counted, which takes a
    // source with an active set.
    orv::DataSet *set = m_source->dataSet();
    // Compared before the scope below selects this row's record, so that the table's own current
    // record is tested.
    const bool selected = set->recNo() == row + 1;
    const orv::DataSet::RecordScope scope(set, row + 1);
    const int progress = m_progress ? m_progress(row) : 0;

    painter.fillRect(rect, selected ? orv::ui::toQColor(clNavy) : palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QColor text = selected ? QColor(Qt::white) : palette().color(QPalette::WindowText);
    painter.setPen(text);

    // From the right: the percentage, wide enough for "100 %", then the bar's frame, then the
    // texts, each apart from the next.
    const int percentWidth = fontMetrics().horizontalAdvance(WidestPercent);
    // For a percentage 40 pixels wide in a panel starting at 0: right() is 330, so the percentage
    // starts at 284, the frame at 284 - 6 - 19 = 259, and the texts end at 253.
    const QRect percent(rect.right() - Gap - percentWidth, rect.top(), percentWidth, rect.height());
    const QRect frame(percent.left() - Gap - (BarWidth + 2), rect.top() + 7, BarWidth + 2, BarFrameHeight + 2);

    QFont bold = font();
    bold.setBold(true);
    for (const PanelLine &line : PanelLines) {
        painter.setFont(line.bold ? bold : font());
        QRect box = rect.adjusted(TextLeft, line.top, 0, 0);
        box.setRight(frame.left() - Gap);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop,
                         QString::fromUtf16(line.caption) + set->fieldByName(QString::fromUtf16(line.field))->asString());
    }
    painter.setFont(font());

    // The bar rises Progress div 2 pixels inside its 50-pixel frame.
    painter.setPen(text);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    // 75 percent gives 37 pixels and 100 gives 50; the fill starts that far above the frame's
    // bottom, so the bar grows upwards.
    const int height = progress / 2;
    painter.fillRect(QRect(frame.left() + 1, frame.bottom() - height, BarWidth, height), Qt::black);
    painter.drawText(percent, Qt::AlignRight | Qt::AlignVCenter, QString::number(progress) + u" %");
}
