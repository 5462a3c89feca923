/*
 * Shows the trace events of the main connection live. The option boxes yield a set of trace flags,
 * which applyTraceFlags gives to both the connection and the monitor component; events come back
 * through OnSQL to IBSQLMonitorSQL, which adds them to the list and to the history document.
 * Choosing a list row puts its text in the memo, and saving writes the history or the list,
 * depending on the filter. Tracing starts when the window is activated and ends with an accepted
 * close. CreateLayout has to run before BindData and DoCreate, which use its controls.
 */
#include "CmLib/ui/monitor/ClsSQLMonitorForm.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/DialogFolder.h"
#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/core/framework/OrvWinVersion.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmGroupBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/controls/CmRichEdit.h"
#include "CmLib/ui/controls/CmSplitter.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/export/RtfWriter.h"
#include "CmLib/ui/export/SaveDialog.h"
#include "CmLib/ui/forms/OrvFormStorage.h"
#include "CmLib/ui/grid/CmListView.h"
#include "CmLib/ui/grid/ListViewExport.h"
#include "CmLib/ui/monitor/CmSQLMonitor.h"
#include "CmLib/ui/monitor/SQLMonitorEvent.h"
#include "CmLib/ui/monitor/SQLMonitorHistory.h"
#include "CmLib/ui/monitor/SQLMonitorOptions.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SaveFile.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

using namespace orv::ui;
using orv::monitor::SQLMonitorEvent;

namespace {

// The save dialog's filters, numbered from 1 as the dialog counts them.
enum SaveFilter { PlainText = 1, RichText = 2, Spreadsheet = 3, AllFiles = 4 };

// Turns a failed save into an exception with the file name and the error text, so the savers need
// no result to check and SaveToFile1Click stops before it remembers the folder.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QString error;
    if (!orv::saveFile(fileName, bytes, &error))
        throw orv::Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, error));
}

} // namespace

TClsSQLMonitorForm::TClsSQLMonitorForm(QWidget *owner) : TClsForm(owner)
{
    // Closing the monitor frees it.
    setAttribute(Qt::WA_DeleteOnClose, true);
}

TClsSQLMonitorForm::~TClsSQLMonitorForm() = default;

void TClsSQLMonitorForm::CreateLayout()
{
    SetCaption(QStringLiteral("Orv Solutions SQLMonitor"));
    SetBorderStyle(bsSizeable);
    MainMenu1 = Add<TCmMenu>(this, QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window on desktops with a global menu bar too; the heights below
    // count on it being there.
    MainMenu1->setNativeMenuBar(false);
    Actions1 = MainMenu1->addMenu(QStringLiteral("&Actions"));   // Alt+A, as the menu's automatic hot key
    Actions1->setObjectName(QStringLiteral("Actions1"));
    ClearLog1 = Actions1->addAction(QStringLiteral("Clear Log"));
    ClearLog1->setObjectName(QStringLiteral("ClearLog1"));
    StayOnTop1 = Actions1->addAction(QStringLiteral("Stay On Top"));
    StayOnTop1->setObjectName(QStringLiteral("StayOnTop1"));
    StayOnTop1->setCheckable(true);
    SaveToFile1 = Actions1->addAction(QStringLiteral("Save To File"));
    SaveToFile1->setObjectName(QStringLiteral("SaveToFile1"));
    // An empty bar asks for no height: measured once its menu is in.
    const int menuHeight = MainMenu1->sizeHint().height();
    // Menu, pages and status bar are stacked: a menu 22 high gives a client height of 22 + 420 +
    // 19 = 461, with the status bar starting at 442.
    SetClientSize(620, menuHeight + 420 + 19);
    MainMenu1->setGeometry(0, 0, 620, menuHeight);
    ControlAlign::setAlign(MainMenu1, alTop);

    PageControl1 = Add<QTabWidget>(this, QStringLiteral("PageControl1"), QRect(0, menuHeight, 620, 420));
    ControlAlign::setAlign(PageControl1, alClient);
    tsEventViewer = addPage(QStringLiteral("tsEventViewer"), QStringLiteral("Event Viewer"));
    // List, splitter and memo fill the page from top to bottom: 230 + 3 + 159 = 392, the height
    // the text page's control gets as well.
    EventListView = Add<TCmListView>(tsEventViewer, QStringLiteral("EventListView"), QRect(0, 0, 612, 230));
    ControlAlign::setAlign(EventListView, alTop);
    Splitter1 = Add<TCmSplitter>(tsEventViewer, QStringLiteral("Splitter1"), QRect(0, 230, 612, 3));
    ControlAlign::setAlign(Splitter1, alTop);
    CurrentEventMemo = Add<TCmMemo>(tsEventViewer, QStringLiteral("CurrentEventMemo"), QRect(0, 233, 612, 159));
    ControlAlign::setAlign(CurrentEventMemo, alClient);
    tsTextViewer = addPage(QStringLiteral("tsTextViewer"), QStringLiteral("Text Viewer"));
    EventHistoryText = Add<TCmRichEdit>(tsTextViewer, QStringLiteral("EventHistoryText"), QRect(0, 0, 612, 392));
    ControlAlign::setAlign(EventHistoryText, alClient);
    tsOptions = addPage(QStringLiteral("tsOptions"), QStringLiteral("Options"));
    createOptions();

    MonitorStatusBar = Add<TCmStatusBar>(this, QStringLiteral("MonitorStatusBar"), QRect(0, menuHeight + 420, 620, 19));
    MonitorStatusBar->AddPanel({QString(), 300, taLeftJustify});
    MonitorStatusBar->AddPanel({QString(), 50, taLeftJustify});
    ControlAlign::setAlign(MonitorStatusBar, alBottom);

    IBSQLMonitor = AddComponent<TCmSQLMonitor>(QStringLiteral("IBSQLMonitor"));
    EventViewerDialog = AddComponent<orv::SaveDialog>(QStringLiteral("EventViewerDialog"));
    EventViewerDialog->SetTitle(QStringLiteral("Save SQL Monitor Log"));
    EventViewerDialog->SetAcceptLabel(QStringLiteral("Save"));
    EventViewerDialog->SetDefaultExt(QStringLiteral("*.txt"));
    // The order of these pairs must match SaveFilter, since SaveToFile1Click chooses the format by
    // the pair's position, counted from 1.
    EventViewerDialog->SetFilter(QStringLiteral("Plain Text File (*.txt)|*.txt|Rich Text File (*.rtf)|*.rtf|"
                                                "Excel File (*.xls)|*.xls|All Files (*.*)|*.*"));
    EventViewerDialog->SetOverwritePrompt(true);
}

// The page is created without a parent; addTab hands it to the tab widget, which then owns it.
// Tabs appear in the order of the calls.
QWidget *TClsSQLMonitorForm::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    PageControl1->addTab(page, caption);
    return page;
}

// Box i stands for entry i of sqlMonitorOptions, and CheckedTraceFlags relies on the same index.
// The loop runs over the boxes, so the table needs at least as many entries as OptionBoxes.
void TClsSQLMonitorForm::createOptions()
{
    gbOptions = Add<TCmGroupBox>(tsOptions, QStringLiteral("gbOptions"), QRect(8, 8, 289, 264));
    gbOptions->setTitle(QStringLiteral("Opções de Monitoramento"));
    for (std::size_t i = 0; i < OptionBoxes.size(); ++i) {
        const orv::monitor::SQLMonitorOption &option = orv::monitor::sqlMonitorOptions[i];
        // Boxes are 24 pixels apart: the first has its top at 22, the tenth at 22 + 24 * 9 = 238
        // and its bottom at 255, within the group's 264.
        TCmCheckBox *box = Add<TCmCheckBox>(gbOptions, QString::fromLatin1(option.name),
                                            QRect(16, 22 + 24 * int(i), 257, 17));
        box->setText(QString::fromLatin1(option.caption));
        // The starting state; DoCreate can replace it with the one stored for the user.
        box->SetChecked(option.checked);
        setHint(box, QString::fromLatin1(option.hint));
        setShowHint(box, true);
        OptionBoxes[i] = box;
    }
}

void TClsSQLMonitorForm::BindData()
{
    EventListView->setHeaderLabels({QStringLiteral("Event Time"), QStringLiteral("Event Text")});
    EventListView->setColumnWidth(0, 100);
    EventListView->setColumnWidth(1, 1000);
    EventListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    EventListView->setSelectionMode(QAbstractItemView::SingleSelection);
    EventListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EventListView->setAllColumnsShowFocus(true);
    CurrentEventMemo->setReadOnly(true);
    // Without wrapping, the only line breaks to be seen are those of the statement itself.
    CurrentEventMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    EventHistoryText->setReadOnly(true);
    EventHistoryText->setLineWrapMode(QTextEdit::NoWrap);

    connect(EventListView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { EventListViewSelectItem(item); });
    connect(ClearLog1, &QAction::triggered, this, &TClsSQLMonitorForm::ClearLog1Click);
    connect(StayOnTop1, &QAction::triggered, this, &TClsSQLMonitorForm::StayOnTop1Click);
    connect(SaveToFile1, &QAction::triggered, this, &TClsSQLMonitorForm::SaveToFile1Click);
    // Qt sends clicked for the user's clicks but not when code sets the state, so restoring the
    // stored boxes applies no flags; FormActivate reads their state later.
    for (TCmCheckBox *box : OptionBoxes)
        connect(box, &QCheckBox::clicked, this, &TClsSQLMonitorForm::OptionClick);
    IBSQLMonitor->OnSQL = [this](const QString &text, const QDateTime &time) { IBSQLMonitorSQL(text, time); };
}

void TClsSQLMonitorForm::DoCreate()
{
    TClsForm::DoCreate();
    // The boxes and the filter come back as the user left them.
    QStringList stored;
    // An entry is the box's object name plus the property. Object names come from the option
    // table, so renaming an option there cuts it off from the state stored under its old name.
    for (auto box = OptionBoxes.rbegin(); box != OptionBoxes.rend(); ++box)
        stored << (*box)->objectName() + QStringLiteral(".Checked");
    stored << QStringLiteral("EventViewerDialog.FilterIndex");
    FormStorage()->SetStoredProps(stored);
    FormStorage()->SetActive(true);
}

void TClsSQLMonitorForm::DoShow()
{
    TClsForm::DoShow();
    TOrvWinVersion version;
    TOrvSystemSingleton::GetSystem()->GetWindowsVersion(version);
    // For version 6.1, build 7601, service pack 1, the panel text ends in "(6.1.7601) SP1".
    MonitorStatusBar->SetPanelText(0, orv::format(u"OS: %s (%u.%u.%u) SP%u",
                                                  {version.Text, version.Major, version.Minor, version.Build,
                                                   version.ServicePackMajor}));
}

// Hooks into window activation and still passes the event on, so that the base class and Qt handle
// it as usual.
bool TClsSQLMonitorForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TClsForm::event(event);
}

void TClsSQLMonitorForm::closeEvent(QCloseEvent *event)
{
    // The base decides first whether the window may close; a refused close leaves tracing as it
    // was.
    TClsForm::closeEvent(event);
    if (event->isAccepted()) {
        // The connection does not belong to this window and would keep its flags after the close,
        // so they are cleared before the listener is released.
        applyTraceFlags({});
        IBSQLMonitor->SetEnabled(false);
    }
}

// Joins the flags of the checked boxes: with boxes 0 and 3 checked the result is flag 0 | flag 3,
// and with none checked it is the empty set, which lets no event through.
orv::TraceFlags TClsSQLMonitorForm::CheckedTraceFlags() const
{
    orv::TraceFlags flags;
    for (std::size_t i = 0; i < OptionBoxes.size(); ++i)
        if (OptionBoxes[i]->isChecked())
            flags |= orv::monitor::sqlMonitorOptions[i].flag;
    return flags;
}

void TClsSQLMonitorForm::applyTraceFlags(orv::TraceFlags flags)
{
    // Without a data module just the monitor gets the flags; the connection receives them at the
    // next activation or option click once a module exists.
    if (TClsDBDataModule *module = TClsDBDataModule::Current())
        module->dbMain->setTraceFlags(flags);
    IBSQLMonitor->SetTraceFlags(flags);
}

void TClsSQLMonitorForm::FormActivate()
{
    // Does nothing when the monitor is already enabled, so repeated activations merely apply the
    // flags again.
    IBSQLMonitor->SetEnabled(true);
    applyTraceFlags(CheckedTraceFlags());
}

// Builds the whole set anew instead of switching one flag, so it need not know which box was
// clicked.
void TClsSQLMonitorForm::OptionClick()
{
    applyTraceFlags(CheckedTraceFlags());
}

void TClsSQLMonitorForm::IBSQLMonitorSQL(const QString &eventText, const QDateTime &eventTime)
{
    // Both views are filled from this one value, so list and history agree on time and text.
    const SQLMonitorEvent event = SQLMonitorEvent::from(eventText, eventTime);
    // Passing the list as parent appends the item and makes the list its owner, which is why the
    // pointer is not kept.
    new QTreeWidgetItem(EventListView, {event.timeText, event.listText()});
    EventListView->setUpdatesEnabled(false);
    orv::monitor::appendHistory(*EventHistoryText->document(), event);
    EventListView->setUpdatesEnabled(true);
}

// Rebuilds the event's text from the list's second column, so no separate copy is kept per row. A
// null item, meaning no current row, empties the memo.
void TClsSQLMonitorForm::EventListViewSelectItem(QTreeWidgetItem *item)
{
    CurrentEventMemo->setPlainText(item ? SQLMonitorEvent::fromListText(item->text(1)) : QString());
}

void TClsSQLMonitorForm::StayOnTop1Click()
{
    // Qt flips a checkable action before it sends triggered, so isChecked already gives the new
    // state.
    setWindowFlag(Qt::WindowStaysOnTopHint, StayOnTop1->isChecked());
    // A window whose stays-on-top flag changes is hidden by Qt until shown again.
    show();
}

// Empties the views only: the trace flags stay, and the next event starts a new list. The memo is
// cleared explicitly instead of relying on the list to report that its current row is gone.
void TClsSQLMonitorForm::ClearLog1Click()
{
    EventListView->clear();
    CurrentEventMemo->clear();
    EventHistoryText->clear();
}

void TClsSQLMonitorForm::SaveToFile1Click()
{
    if (!EventViewerDialog->Execute())
        return;
    const QString fileName = EventViewerDialog->FileName();
    // The filter alone decides the format, whatever extension the file name has; "All Files" and
    // an unexpected index write plain text.
    switch (EventViewerDialog->FilterIndex()) {
    case RichText:
        saveHistoryRichText(fileName);
        break;
    case Spreadsheet:
        saveEventSpreadsheet(fileName);
        break;
    case PlainText:
    case AllFiles:
    default:
        saveHistoryText(fileName);
        break;
    }
    // Reached only after a save that did not throw, so a folder where writing failed is not
    // remembered.
    orv::rememberDialogFolder(fileName);
}

void TClsSQLMonitorForm::saveHistoryText(const QString &fileName) const
{
    writeFile(fileName, orv::monitor::historyPlainText(*EventHistoryText->document()));
}

// Writes the same document as saveHistoryText, but through toRtf instead of as bare text.
void TClsSQLMonitorForm::saveHistoryRichText(const QString &fileName) const
{
    writeFile(fileName, orv::toRtf(*EventHistoryText->document()));
}

void TClsSQLMonitorForm::saveEventSpreadsheet(const QString &fileName) const
{
    // A statement longer than a cell holds goes on in the next cells of its row.
    orv::exportListViewToExcel(fileName, *EventListView, orv::LongLastColumn::ContinueInNextCells);
}

void ShowSQLMonitor()
{
    // Only a visible monitor counts: a closed one is hidden and may still wait for Qt to delete
    // it, and must not stop a new one from opening.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<TClsSQLMonitorForm *>(window) && window->isVisible())
            return;
    // Has no owner, and no pointer is kept: once shown, the window frees itself on close.
    TClsSQLMonitorForm *monitor = TClsForm::Create<TClsSQLMonitorForm>(nullptr);
    try {
        monitor->show();
        // Paints at once instead of waiting for the event loop.
        monitor->repaint();
    } catch (...) {
        // A window that failed to show gets no close that would free it, so it is deleted here
        // before the error goes on.
        delete monitor;
        throw;
    }
}
