#include "DownloadGrid.h"

#include "CmColors.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Field.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

namespace {

constexpr int BarFrameHeight = 50;
constexpr int BarWidth = 17;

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

int DownloadGrid::rowCount() const
{
    orv::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    return set && set->active() ? set->recordCount() : 0;
}

void DownloadGrid::refresh()
{
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - RowCount));
    viewport()->update();
}

void DownloadGrid::repaintRow(int row)
{
    const int top = (row - verticalScrollBar()->value()) * PanelHeight;
    viewport()->repaint(0, top, PanelWidth, PanelHeight);
}

void DownloadGrid::mousePressEvent(QMouseEvent *event)
{
    orv::DataSet *set = m_source ? m_source->dataSet() : nullptr;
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
    orv::DataSet *set = m_source->dataSet();
    const bool selected = set->recNo() == row + 1;
    const orv::DataSet::RecordScope scope(set, row + 1);
    const int progress = m_progress ? m_progress(row) : 0;

    painter.fillRect(rect, selected ? orv::ui::toQColor(clNavy) : palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QColor text = selected ? QColor(Qt::white) : palette().color(QPalette::WindowText);
    painter.setPen(text);

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(rect.adjusted(8, 4, -70, 0), Qt::AlignLeft | Qt::AlignTop,
                     set->fieldByName(QStringLiteral("ModuleName"))->asString());
    painter.setFont(font());
    painter.drawText(rect.adjusted(8, 24, -70, 0), Qt::AlignLeft | Qt::AlignTop,
                     u"Executável: " + set->fieldByName(QStringLiteral("Executable"))->asString());
    painter.drawText(rect.adjusted(8, 42, -70, 0), Qt::AlignLeft | Qt::AlignTop,
                     u"Versão: " + set->fieldByName(QStringLiteral("Version"))->asString());

    // The bar rises Progress div 2 pixels inside its 50-pixel frame.
    const QRect frame(rect.right() - 60, rect.top() + 7, BarWidth + 2, BarFrameHeight + 2);
    painter.setPen(text);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    const int height = progress / 2;
    painter.fillRect(QRect(frame.left() + 1, frame.bottom() - height, BarWidth, height), Qt::black);
    painter.drawText(QRect(rect.right() - 40, rect.top(), 36, rect.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(progress) + u" %");
}
