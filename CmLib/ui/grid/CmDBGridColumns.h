#pragma once

#include "CmLib/ui/common/CmColors.h"
#include "platform/db/DataSet.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QFont>

class TCmColumn;

// The grid's columns. A grid whose layout adds none shows default columns: one per visible
// field of its dataset, made again whenever the dataset's fields change.
class TCmDBGridColumns : public QObject
{
    Q_OBJECT

public:
    explicit TCmDBGridColumns(QObject *owner = nullptr);

    int Count() const { return int(m_items.size()); }
    TCmColumn *Items(int index) const { return m_items.value(index); }
    int IndexOf(const TCmColumn *column) const { return m_items.indexOf(const_cast<TCmColumn *>(column)); }
    // A column of the layout; the columns stop being default ones.
    TCmColumn *Add();
    void Clear();
    void Move(int from, int to);
    bool DefaultColumns() const { return m_default; }

    // The dataset the columns show; binding looks the fields up again (and remakes default
    // columns).
    orv::DataSet *DataSet() const { return m_dataSet; }
    void Bind(orv::DataSet *dataSet);

    // The grid's colour and font, which columns without their own take.
    TColor GridColor() const { return m_gridColor; }
    void SetGridColor(TColor color) { m_gridColor = color; }
    QFont GridFont() const { return m_gridFont; }
    void SetGridFont(const QFont &font) { m_gridFont = font; }

    // From the columns.
    void ColumnChanged(TCmColumn *column);

signals:
    void ColumnsChanged();
    void ColumnPropertyChanged(int index);
    void SecondLineSet();

private:
    TCmColumn *append();

    QList<TCmColumn *> m_items;
    QPointer<orv::DataSet> m_dataSet;
    TColor m_gridColor = clWindow;
    QFont m_gridFont;
    bool m_default = true;
    bool m_binding = false;
};
