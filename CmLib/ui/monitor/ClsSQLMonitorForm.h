#pragma once

#include "CmLib/ui/forms/ClsForm.h"
#include "platform/firebird/IBSQLMonitor.h"

#include <array>

class QAction;
class QMenu;
class QTabWidget;
class TCmCheckBox;
class TCmGroupBox;
class TCmListView;
class TCmMemo;
class TCmMenu;
class TCmRichEdit;
class TCmSplitter;
class TCmSQLMonitor;
class TCmStatusBar;
class QTreeWidgetItem;

namespace orv {
class SaveDialog;
}

// The SQL monitor: what the main connection does, live (the categories its option boxes
// check), as a list of events with the chosen one in full below it, and as a readable
// history; saved as plain text, rich text or a spreadsheet. One at a time, opened by
// ShowSQLMonitor (Ctrl+Shift+Alt+M in any window once the program installs it); tracing is on
// only while it is open. Its boxes and the save dialog's filter are kept per user.
class TClsSQLMonitorForm : public TClsForm
{
    Q_OBJECT

public:
    explicit TClsSQLMonitorForm(QWidget *owner = nullptr);
    ~TClsSQLMonitorForm() override;

    TCmMenu *MainMenu1 = nullptr;
    QMenu *Actions1 = nullptr;
    QAction *ClearLog1 = nullptr;
    QAction *StayOnTop1 = nullptr;
    QAction *SaveToFile1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tsEventViewer = nullptr;
    TCmListView *EventListView = nullptr;
    TCmSplitter *Splitter1 = nullptr;
    TCmMemo *CurrentEventMemo = nullptr;
    QWidget *tsTextViewer = nullptr;
    TCmRichEdit *EventHistoryText = nullptr;
    QWidget *tsOptions = nullptr;
    TCmGroupBox *gbOptions = nullptr;
    // OptionQPrepare ... OptionMisc, in the order of the trace's categories.
    std::array<TCmCheckBox *, 10> OptionBoxes{};
    TCmStatusBar *MonitorStatusBar = nullptr;
    TCmSQLMonitor *IBSQLMonitor = nullptr;
    orv::SaveDialog *EventViewerDialog = nullptr;

    // The categories of the checked boxes.
    orv::TraceFlags CheckedTraceFlags() const;

    // Handlers.
    void FormActivate();
    void OptionClick();
    void IBSQLMonitorSQL(const QString &eventText, const QDateTime &eventTime);
    void EventListViewSelectItem(QTreeWidgetItem *item);
    void StayOnTop1Click();
    void ClearLog1Click();
    void SaveToFile1Click();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoCreate() override;
    void DoShow() override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *addPage(const QString &name, const QString &caption);
    void createOptions();
    // The trace flags of the main connection and of the monitor.
    void applyTraceFlags(orv::TraceFlags flags);
    void saveHistoryText(const QString &fileName) const;
    void saveHistoryRichText(const QString &fileName) const;
    void saveEventSpreadsheet(const QString &fileName) const;
};

// Opens the monitor unless one is open: shown without waiting; freed when showing fails.
void ShowSQLMonitor();
