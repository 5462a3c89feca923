/*
 * Copies one cell out of the picture; in a grid of 3 columns, index 4 is column 1, row 1.
 */
#include "CmLib/ui/controls/OrvPicClip.h"

QPixmap TOrvPicClip::GraphicCell(int index) const
{
    if (m_picture.isNull() || index < 0 || index >= CellCount())
        return {};
    // Whole-number division: pixels left over at the right or bottom belong to no cell.
    const int w = m_picture.width() / m_cols;
    const int h = m_picture.height() / m_rows;
    return m_picture.copy((index % m_cols) * w, (index / m_cols) * h, w, h);
}
