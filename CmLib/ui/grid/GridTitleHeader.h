#pragma once

#include <QtWidgets/QHeaderView>

class TCmDBGrid;

// The grid's title row: each title drawn as the grid says (the focused column's colour, the
// shortened caption and sort sign of the last ordering, the sunken frame of a selected title).
class GridTitleHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridTitleHeader(TCmDBGrid *grid);

    // The caption shortened from its end to fit a width, as the title of the last ordering
    // shows it beside its sign; at most half of it is removed.
    static QString shortenedCaption(const QString &caption, const QFontMetrics &metrics, int width);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void paintSign(QPainter *painter, const QRect &rect, int sign) const;
    void paintSunkenFrame(QPainter *painter, const QRect &rect) const;

    TCmDBGrid *m_grid;
};
