#pragma once

#include <QtWidgets/QAbstractScrollArea>

#include <functional>

namespace orv {
class DataSource;
}

// The control grid of the list window: one column of panels (331 × 64, three in view), one
// per row of its data source's table; each shows the program's name, "Executável:" and
// "Version:" with their values, a progress bar (a black bar rising in a 50-pixel frame) and
// the percentage. The selected panel is navy with white text.
class DownloadGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 331;
    static constexpr int PanelHeight = 64;
    static constexpr int RowCount = 3;

    explicit DownloadGrid(QWidget *parent = nullptr);

    void setDataSource(orv::DataSource *source);
    // The progress of row i (0-based): the table's "Progress" field is not filled.
    void setProgress(std::function<int(int row)> progress) { m_progress = std::move(progress); }

    // The table's rows changed (filled, or one row's progress).
    void refresh();
    void repaintRow(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintPanel(QPainter &painter, const QRect &rect, int row);
    int rowCount() const;

    orv::DataSource *m_source = nullptr;
    std::function<int(int)> m_progress;
};
