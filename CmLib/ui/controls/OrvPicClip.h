#pragma once

#include <QtCore/QObject>
#include <QtGui/QPixmap>

// A picture cut into a grid of equal cells, handed out one cell at a time.
class TOrvPicClip : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap &picture) { m_picture = picture; }
    int Cols() const { return m_cols; }
    void SetCols(int cols) { m_cols = std::max(1, cols); }
    int Rows() const { return m_rows; }
    void SetRows(int rows) { m_rows = std::max(1, rows); }
    int CellCount() const { return m_cols * m_rows; }

    // Cell i, counted row by row; an empty picture for an index outside the grid.
    QPixmap GraphicCell(int index) const;

private:
    QPixmap m_picture;
    int m_cols = 1;
    int m_rows = 1;
};
