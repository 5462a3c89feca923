#pragma once

#include <QtWidgets/QListView>

class TCmDBGridColumns;

namespace orv {
class DataSetTableModel;
class DataSource;
} // namespace orv

namespace orv::ui {

// The record history's list of panels, one record each, in one column: the user's full name,
// the date and time (gray) and a memo of the log text. The current panel is white and its
// memo scrolls; the others show what their memo holds at first sight. The cursor and the
// current panel follow each other; nothing is inserted or deleted here.
class LogPanelList : public QListView
{
    Q_OBJECT

public:
    static constexpr int PanelHeight = 76;
    static constexpr int VisiblePanels = 5;

    explicit LogPanelList(QWidget *parent = nullptr);
    ~LogPanelList() override;

    // The fields shown, by name: full name, date, time, log text.
    void SetFields(const QString &name, const QString &date, const QString &time, const QString &text);
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);

    // The texts of a panel (row from 0), as it shows them.
    QString NameText(int row) const;
    QString DateTimeText(int row) const;
    QString MemoText(int row) const;

private:
    void followCursor(int row);
    void currentPanelChanged(const QModelIndex &current, const QModelIndex &previous);

    TCmDBGridColumns *m_columns;
    orv::DataSetTableModel *m_model;
};

} // namespace orv::ui
