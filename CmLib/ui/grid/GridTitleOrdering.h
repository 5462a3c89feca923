#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TCmColumn;

namespace orv {

class DataSet;

// A grid's ordering by its titles: the selected title (SelCols), the direction and the field
// of the last ordering, and what a click on a title does to them and to the dataset. The grid
// draws from this state and fires its events from what click() answers.
class GridTitleOrdering
{
public:
    // The sign drawn at the right of the last ordering's title.
    enum class Sign { None, Flat, Ascending, Descending };

    struct Click {
        bool handled = false;  // the grid repaints and fires its title-click event
        bool ordered = false;  // the dataset was reordered (OnAfterOrderBy)
    };

    // The field name (upper case) of the selected title; at most one.
    QStringList &SelCols() { return m_selCols; }
    const QStringList &SelCols() const { return m_selCols; }
    bool OrderByAsc() const { return m_ascending; }
    void SetOrderByAsc(bool on) { m_ascending = on; }
    const QString &LastField() const { return m_lastField; }

    // A click on a column's title. A column that can select its title selects it (or
    // unselects it); with activeOrderBy, a column with a field orders the dataset by it,
    // ascending for a new column and the other way for the same column again. When the
    // reordering fails the direction and the last field are put back and the error goes on.
    Click click(const TCmColumn *column, bool activeOrderBy, DataSet *dataSet);

    bool titleSelected(const TCmColumn *column) const;
    // The sign of a column's title: only the column of the last ordering has one; it is flat
    // when the column's field cannot be ordered (no origin, and not a memory table).
    Sign sign(const TCmColumn *column, const DataSet *dataSet) const;

private:
    QStringList m_selCols;
    bool m_ascending = false;
    QString m_lastField;
};

} // namespace orv
