/*
 * Runs a data-entry window from opening its datasets to saving, cancelling and logging records.
 * Showing the window opens the group's first dataset at once and queues the others for the next
 * pass of the event loop, and the record operations wait for that queue before they act. The
 * active dataset's events are hooked: before a post the record may be evaluated and its log text
 * built, and after the post the text is written. The transaction and the data source should be set
 * before the window is shown. While m_opened is false, inserting, editing, posting, cancelling and
 * deleting do nothing. AllowCommit_RollBack decides whether these operations also end in a commit
 * or rollback.
 */
#include "CmLib/ui/entry/ClsSpockDBForm.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/CmTimer.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/Abort.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/entry/ClsErrorsForm.h"
#include "CmLib/ui/entry/CmEvaluate.h"
#include "CmLib/ui/entry/EntryMessages.h"
#include "CmLib/ui/entry/MenuItems.h"
#include "CmLib/ui/find/ClsFindForm.h"
#include "CmLib/ui/find/ClsSqlSearchForm.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>

using namespace orv::ui;
using namespace orv::ui::entry;

namespace {

bool editing(orv::DataSetState state)
{
    return state == orv::DataSetState::Edit || state == orv::DataSetState::Insert;
}

// Qt keeps override cursors on a stack, so each set needs one restore; the destructor gives it
// even when an exception leaves the scope. Copying is barred because a copy would restore twice.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TClsSpockDBForm::TClsSpockDBForm(QWidget *owner) : TClsSpockForm(owner)
{
    AllowCommit_RollBack = true;
}

TClsSpockDBForm::~TClsSpockDBForm()
{
    // The handlers left on the dataset capture this window, so they have to be gone before it is.
    unhook();
}

void TClsSpockDBForm::CreateLayout()
{
    TClsSpockForm::CreateLayout();
    // Must exist before SetActiveDataSource receives a source with a dataset, since that uses it
    // without a check.
    CMEVALUATE = AddComponent<TCmEvaluate>(QStringLiteral("CMEVALUATE"));
}

void TClsSpockDBForm::AfterConstruction()
{
    TClsSpockForm::AfterConstruction();
    m_recordChangeTimer = new TCmTimer(this);
    m_recordChangeTimer->setSingleShot(true);
    m_recordChangeTimer->setInterval(IntervalRecordChange);
    connect(m_recordChangeTimer, &QTimer::timeout, this, &TClsSpockDBForm::recordChangeTick);
    LogCaption.clear();
    LogFormName.clear();
    LogTableID = 0;
}

orv::DataSet *TClsSpockDBForm::ActiveDataSet() const
{
    return m_activeDataSource ? m_activeDataSource->dataSet() : nullptr;
}

void TClsSpockDBForm::SetActiveDataSource(orv::DataSource *source)
{
    // The old dataset gets its handlers back even when the new source is null. The new dataset is
    // looked up now, so if the source is given another one later, this must be called again to
    // hook it.
    unhook();
    m_activeDataSource = source;
    if (source && source->dataSet())
        hook(source->dataSet());
    orv::DataSet *dataSet = ActiveDataSet();
    if (!dataSet)
        return;
    CMEVALUATE->SetDataSet(dataSet);
    if (!ActivePageArea || ActivePageArea->AutoChangePages())
        AddDataSets({dataSet});
}

void TClsSpockDBForm::hook(orv::DataSet *dataSet)
{
    m_hooked = dataSet;
    // The earlier handlers are kept and called from the Do methods. Hooking the same dataset twice
    // without unhook() between would save these lambdas as the earlier handlers, and DoBeforeEdit
    // would then call itself without end.
    m_saved = {dataSet->BeforeEdit, dataSet->BeforePost, dataSet->AfterPost, dataSet->AfterScroll};
    dataSet->BeforeEdit = [this](orv::DataSet *d) { DoBeforeEdit(d); };
    dataSet->BeforePost = [this](orv::DataSet *d) { DoBeforePost(d); };
    // The change is logged once the server took it, before the window's own after-post.
    dataSet->AfterPost = [this](orv::DataSet *d) {
        writePendingChangeLog();
        DoAfterPost(d);
    };
    dataSet->AfterScroll = [this](orv::DataSet *d) { scrolled(d); };
}

void TClsSpockDBForm::unhook()
{
    if (m_hooked) {
        // Puts back what hook() found, so a handler assigned to the dataset in the meantime is
        // lost.
        m_hooked->BeforeEdit = m_saved.beforeEdit;
        m_hooked->BeforePost = m_saved.beforePost;
        m_hooked->AfterPost = m_saved.afterPost;
        m_hooked->AfterScroll = m_saved.afterScroll;
    }
    m_hooked = nullptr;
    m_saved = {};
}

void TClsSpockDBForm::AddDataSets(const QList<orv::DataSet *> &dataSets)
{
    for (orv::DataSet *dataSet : dataSets)
        m_group.Add(dataSet);
}

orv::DataSetState TClsSpockDBForm::State() const
{
    const orv::DataSet *dataSet = ActiveDataSet();
    return dataSet ? dataSet->state() : orv::DataSetState::Inactive;
}

void TClsSpockDBForm::SetAreaActive(bool on)
{
    // DoBeforePost checks EnabledPost and evaluates only while the area is active. The company
    // menu is disabled when the area becomes active with a record in edit or insert.
    m_areaActive = on;
    if (!on)
        EnableCompanyMenu();
    else if (editing(State()))
        DisableCompanyMenu();
}

void TClsSpockDBForm::SetEnabledEvaluate(bool on)
{
    // Both flags move together here. CheckKeyField sets EnabledPost alone, which lets a post
    // through without evaluation.
    m_enabledEvaluate = on;
    EnabledPost = on;
}

void TClsSpockDBForm::DisableCompanyMenu()
{
    SetItemEnabled(mnuAtivaEmpresa, false);
}

void TClsSpockDBForm::EnableCompanyMenu()
{
    if (!DisableSpock())
        SetItemEnabled(mnuAtivaEmpresa, true);
}

void TClsSpockDBForm::AtivarEmpresa1Click()
{
    if (ItemEnabled(mnuAtivaEmpresa))
        mnuAtivaEmpresa->trigger();
}

// Event hooks -------------------------------------------------------------------------------

void TClsSpockDBForm::DoBeforeEdit(orv::DataSet *dataSet)
{
    if (m_saved.beforeEdit)
        m_saved.beforeEdit(dataSet);
    const orv::DataSet *active = ActiveDataSet();
    // Taken before the edit changes the blobs, and handed to ChangeLogText when the record is
    // posted.
    m_blobSnapshot = active ? TakeBlobSnapshot(*active) : BlobSnapshot();
}

void TClsSpockDBForm::scrolled(orv::DataSet *dataSet)
{
    // Every scroll in Browse restarts the timer, so running quickly through ten rows leads to one
    // DoRecordChange, for the row where the user stops.
    if (State() == orv::DataSetState::Browse && m_recordChangeTimer) {
        m_recordChangeTimer->stop();
        m_recordChangeTimer->setInterval(IntervalRecordChange);
        m_recordChangeTimer->start();
    }
    if (m_saved.afterScroll)
        m_saved.afterScroll(dataSet);
}

void TClsSpockDBForm::recordChangeTick()
{
    m_recordChangeTimer->stop();
    // The dataset may have been closed or replaced while the timer was running.
    if (const orv::DataSet *dataSet = ActiveDataSet(); dataSet && dataSet->active())
        DoRecordChange();
}

void TClsSpockDBForm::DoAfterPost(orv::DataSet *dataSet)
{
    if (m_saved.afterPost)
        m_saved.afterPost(dataSet);
}

void TClsSpockDBForm::DoBeforePost(orv::DataSet *dataSet)
{
    // A post the server refused does not reach AfterPost and leaves its text behind; dropped here,
    // it cannot be written for the next record.
    m_pendingChangeLog.reset();
    if (m_saved.beforePost)
        m_saved.beforePost(dataSet);
    if (ActiveDataSet() && m_areaActive) {
        // Abort thrown from this event stops the post, and the record stays in edit or insert.
        // With the area inactive, both checks are skipped.
        if (!EnabledPost)
            throw orv::Abort();
        if (m_enabledEvaluate && !(editing(State()) && CanPost()))
            throw orv::Abort();
    }
    // The text describes the record as it goes to the server; the row is written after.
    QString text;
    BuildChangeLog(text);
    if (!text.isEmpty())
        m_pendingChangeLog = text;
}

void TClsSpockDBForm::writePendingChangeLog()
{
    if (!m_pendingChangeLog)
        return;
    // Copied and reset before writing, so a failure while writing does not leave the text to be
    // written a second time.
    const QString text = *m_pendingChangeLog;
    m_pendingChangeLog.reset();
    writeUserLog(text, LogTarget());
    m_blobSnapshot.clear();
}

void TClsSpockDBForm::writeUserLog(const QString &text, const UserLogTarget &target)
{
    // The entry is given the window's own transaction, so it shares the fate of the record it
    // describes. Without a data module nothing is logged.
    if (TClsDBDataModule *module = TClsDBDataModule::Current())
        module->WriteUserLog(m_activeTransaction, target.Caption, target.FormName, text, target.TableID);
}

UserLogTarget TClsSpockDBForm::LogTarget() const
{
    const orv::DataSet *dataSet = ActiveDataSet();
    const orv::Field *id = dataSet ? dataSet->findField(QStringLiteral("ID")) : nullptr;
    return {CaptionPrefix + CaptionPlur, objectName(), id ? id->asInteger() : 0};
}

bool TClsSpockDBForm::CanPost()
{
    TClsErrorsForm *errors = TClsErrorsForm::Program();
    CMEVALUATE->Execute();
    DoAfterEvaluate();
    if (CMEVALUATE->ErrorList().Count() == 0)
        return true;
    // The errors window is shared by the program, so its button and lists are reset before this
    // evaluation is loaded. mrOk means the user chose to save in spite of what was found.
    errors->bbtYes->setEnabled(true);
    errors->ClearErrors();
    errors->LoadErrors(*CMEVALUATE);
    return errors->ShowForForm(this) == mrOk;
}

void TClsSpockDBForm::BuildChangeLog(QString &text)
{
    const orv::DataSet *dataSet = ActiveDataSet();
    text = dataSet ? ChangeLogText(*dataSet, LogsAsItem(), m_blobSnapshot) : QString();
}

void TClsSpockDBForm::BuildDeleteLog(QString &text)
{
    const orv::DataSet *dataSet = ActiveDataSet();
    text = dataSet ? DeleteLogText(*dataSet, LogsAsItem()) : QString();
}

// Showing and closing ----------------------------------------------------------------------

void TClsSpockDBForm::DoShow()
{
    // A modal window runs its own showing steps last.
    const bool modal = windowModality() != Qt::NonModal;
    if (!modal)
        TClsSpockForm::DoShow();
    TClsDBDataModule *module = TClsDBDataModule::Current();
    if (module && module->dbMain && module->dbMain->connected()) {
        // Set before OpenMaster, so that what runs during the opening already counts the window as
        // open; a failure takes it back and the record operations stay idle.
        m_opened = true;
        try {
            OpenMaster();
        } catch (...) {
            m_opened = false;
            throw;
        }
        SetAreaActive(false);
    } else {
        Ask(QString::fromUtf16(NotConnected), QStringLiteral("Aviso"), orv::MessageIcon::None, orv::MessageButtons::Ok, 0);
    }
    if (modal)
        TClsSpockForm::DoShow();
}

void TClsSpockDBForm::DoHide()
{
    TClsSpockForm::DoHide();
    FormClose();
}

void TClsSpockDBForm::FormClose()
{
    if (AllowCommit_RollBack)
        CommitData();
    CloseDataSets();
}

void TClsSpockDBForm::openGroupDataSet(orv::DataSet *dataSet)
{
    try {
        DataSetGroup::OpenOn(dataSet, m_activeTransaction);
    } catch (const std::exception &error) {
        // The log names the window and the dataset, which the exception alone may not tell. It is
        // then thrown on, so the callers can enable the controls again.
        if (TClsDBDataModule *module = TClsDBDataModule::Current())
            module->LogError(QStringLiteral("Origem: OpenDataSets Tela: ") + Caption() + QStringLiteral(" DataSet: ")
                             + dataSet->objectName() + QStringLiteral(" Erro: ") + orv::errorText(error));
        throw;
    }
}

void TClsSpockDBForm::OpenMaster()
{
    if (!m_activeTransaction)
        Tell(QString::fromUtf16(NoTransaction), orv::ui::Application::Title());
    else if (!m_activeTransaction->active())
        m_activeTransaction->startTransaction();
    const QList<orv::DataSet *> group = m_group.DataSets();
    if (!group.isEmpty()) {
        // On success the first dataset's controls stay disabled after this method; OpenDetails
        // enables them once the others are open.
        group.first()->disableControls();
        try {
            openGroupDataSet(group.first());
        } catch (...) {
            group.first()->enableControls();
            throw;
        }
    }
    // The details open on the main thread at the next pass of the event loop.
    m_detailsPending = true;
    // Queued, so the window can appear before the details are read. With this window as the
    // context object, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // What runs inside the opening (DoAfterOpen) does not wait for it.
            const auto done = qScopeGuard([this] { m_detailsPending = m_openingDetails = false; });
            m_openingDetails = true;
            OpenDetails();
        },
        Qt::QueuedConnection);
}

void TClsSpockDBForm::OpenDetails()
{
    const QList<orv::DataSet *> group = m_group.DataSets();
    // The first dataset was already disabled by OpenMaster, so disabling starts at 1 while
    // enabling starts at 0; using the same index for both would leave its count unbalanced.
    m_group.DisableControls(1);
    try {
        for (int i = 1; i < group.size(); ++i)
            openGroupDataSet(group[i]);
    } catch (...) {
        // The controls show what did open.
        m_group.EnableControls(0);
        throw;
    }
    m_group.EnableControls(0);
    AfterOpenDataSets();
}

void TClsSpockDBForm::AfterOpenDataSets()
{
    DoAfterOpen();
}

void TClsSpockDBForm::WaitForDetails()
{
    // Runs the event loop until the queued opening is done. Inside that opening it returns at
    // once, because m_detailsPending is cleared only when the opening ends and waiting there would
    // never finish. Other events run meanwhile, so callers read the active dataset after this
    // call, not before.
    while (m_detailsPending && !m_openingDetails)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TClsSpockDBForm::CloseDataSets()
{
    TClsDBDataModule *module = TClsDBDataModule::Current();
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    // The key is at most 18 characters: a name of 20 is cut to 16 and "OI" added. Windows whose
    // names share the first 16 characters share the setting.
    if (module)
        module->SetUserParam(objectName().left(16) + QStringLiteral("OI"), QString::number(OrderFieldsIndex),
                             globals ? globals->Usuario : QString(), QString::number(globals ? globals->ModuloID : 0));
    // Otherwise the queued opening could run after the closing and open the details again.
    WaitForDetails();
    m_group.DisableControls();
    m_group.Close();
    m_group.EnableControls();
}

// Record operations ------------------------------------------------------------------------

int TClsSpockDBForm::nextGeneratorValue()
{
    const auto *dataSet = qobject_cast<const TCmDataSet *>(ActiveDataSet());
    const QString table = dataSet ? dataSet->TableName() : QString();
    try {
        // Thrown inside the try, so a missing table name reaches the user in the same message as a
        // missing generator.
        if (table.isEmpty())
            throw orv::Exception(QStringLiteral("sem nome de tabela"));
        if (!m_generatorQuery) {
            m_generatorQuery = new TCmIBSQL(this);
            m_generatorQuery->setObjectName(QStringLiteral("IBSQLGenerator"));
        }
        TClsDBDataModule *module = TClsDBDataModule::Current();
        m_generatorQuery->setDatabase(module ? module->dbMain : nullptr);
        m_generatorQuery->setTransaction(m_activeTransaction);
        // For a table PRODUTO this reads gen_PRODUTO_id, raised by 1; rdb$database has a single
        // row, so one value comes back. Firebird does not undo generators on rollback, so a
        // cancelled insert leaves a gap in the IDs.
        m_generatorQuery->ExecText(QStringLiteral("select gen_id(gen_%1_id, 1) as ID from rdb$database").arg(table));
        return m_generatorQuery->value(QStringLiteral("ID")).toInt();
    } catch (const std::exception &error) {
        // A record with ID 0 would be saved under a key that is no record's.
        throw orv::Exception(QString::fromUtf16(NoGenerator).arg(table, orv::errorText(error)));
    }
}

void TClsSpockDBForm::SetActiveTransaction(TOrvIBTransaction *transaction)
{
    m_activeTransaction = transaction;
}

void TClsSpockDBForm::InsertRecord()
{
    WaitForDetails();
    orv::DataSet *dataSet = ActiveDataSet();
    if (!DisableSpock() || !dataSet || !dataSet->active() || !m_opened)
        return;
    // Fetched before append(), so a failing generator leaves the dataset as it was.
    const int id = UseIDPrimaryKey ? nextGeneratorValue() : 0;
    dataSet->append();
    if (UseIDPrimaryKey)
        dataSet->fieldByName(QStringLiteral("ID"))->setAsInteger(id);
    m_provisionalPost = false;
}

void TClsSpockDBForm::EditRecord()
{
    WaitForDetails();
    if (orv::DataSet *dataSet = ActiveDataSet(); dataSet && dataSet->active() && m_opened)
        dataSet->edit();
}

void TClsSpockDBForm::PostRecord()
{
    WaitForDetails();
    orv::DataSet *dataSet = ActiveDataSet();
    // An empty BeforePost means the dataset is not hooked, and posting it would pass by the
    // evaluation and the log.
    if (!dataSet || !dataSet->active() || !dataSet->BeforePost || !m_opened)
        return;
    // If the post throws, the commit below is not reached.
    dataSet->post();
    if (AllowCommit_RollBack)
        CommitData();
}

void TClsSpockDBForm::CancelRecord()
{
    WaitForDetails();
    orv::DataSet *dataSet = ActiveDataSet();
    if (!dataSet || !dataSet->active() || !m_opened)
        return;
    dataSet->cancel();
    if (!AllowCommit_RollBack)
        return;
    // cancel() drops just the unposted changes; the rollback also undoes what was posted since the
    // last commit.
    RollbackData();
    // Say CheckKeyField posted record 57 and went back to editing it: after the cancel the dataset
    // still holds row 57, though the rollback removed it from the database. Reopening the datasets
    // brings the two together.
    if (m_provisionalPost) {
        m_provisionalPost = false;
        RefreshDataSets();
    }
}

void TClsSpockDBForm::RefreshDataSets()
{
    WaitForDetails();
    if (!DisableSpock())
        return;
    if (AllowCommit_RollBack)
        CommitData();
    WaitCursor wait;
    // Each dataset is handled by itself, so one that fails to reopen does not stop the rest.
    for (orv::DataSet *dataSet : m_group.DataSets()) {
        dataSet->disableControls();
        try {
            const orv::Field *idField = dataSet->findField(QStringLiteral("ID"));
            const QVariant id = idField ? idField->value() : QVariant();
            dataSet->close();
            dataSet->open();
            // Reopening loses the position, so the row is found again by its ID; without one the
            // dataset stays where open() put it.
            if (!id.isNull())
                dataSet->locate(QStringLiteral("ID"), id);
            dataSet->enableControls();
        } catch (const std::exception &) {
            // Left closed; its controls show it so.
            try {
                dataSet->close();
            } catch (const std::exception &) {
            }
            while (dataSet->controlsDisabled())
                dataSet->enableControls();
        }
    }
}

void TClsSpockDBForm::DeleteRecord()
{
    WaitForDetails();
    orv::DataSet *dataSet = ActiveDataSet();
    if (!dataSet)
        return;
    QString text;
    // Text and target are taken while the record is still current; after the delete the dataset
    // stands on another row or on none.
    BuildDeleteLog(text);
    const UserLogTarget target = LogTarget();
    if (!m_opened)
        return;
    dataSet->deleteRecord();
    // Written once the server deleted the record, so a refused delete leaves no history.
    writeUserLog(text, target);
    if (AllowCommit_RollBack)
        CommitData();
}

void TClsSpockDBForm::DoSearch()
{
    if (orv::DataSet *dataSet = ActiveDataSet())
        TClsFindForm::Execute(dataSet, Fields, QStringLiteral("Pesquisar ") + CaptionPlur,
                              FindFormClass<TClsSqlSearchForm>(), {});
}

void TClsSpockDBForm::CommitData()
{
    // Retaining keeps the transaction going, so the datasets that read through it stay open and
    // the next operation needs no new start.
    if (m_activeTransaction && m_activeTransaction->active())
        m_activeTransaction->commitRetaining();
}

void TClsSpockDBForm::RollbackData()
{
    if (m_activeTransaction && m_activeTransaction->active())
        m_activeTransaction->rollbackRetaining();
}

// Key fields ---------------------------------------------------------------------------------

void TClsSpockDBForm::askRetry(const QString &text, int defaultButton, TCmSpockCustom *edit, QWidget *nextControl)
{
    if (Ask(text, QStringLiteral("Confirmar"), orv::MessageIcon::Question, orv::MessageButtons::YesNo, defaultButton)
        == orv::IdYes) {
        edit->SetFocus();
        return;
    }
    // On refusal the record is cancelled before the area is switched off, and the focus moves
    // last, to a control that can take it.
    CancelRecord();
    SetAreaActive(false);
    if (nextControl && nextControl->isEnabled() && nextControl->isVisible())
        nextControl->setFocus(Qt::OtherFocusReason);
}

void TClsSpockDBForm::CheckKeyField(QWidget *control, QWidget *nextControl, bool post)
{
    orv::DataSet *dataSet = ActiveDataSet();
    auto *edit = qobject_cast<TCmSpockCustom *>(control);
    orv::Field *field = edit ? edit->GetField() : nullptr;
    if (!dataSet || !edit || !field) {
        Tell(QString::fromUtf16(NoActiveDataSet), orv::ui::Application::Title());
        return;
    }
    const orv::DataSetState state = dataSet->state();
    // An insert always counts as changed, an edit only when the key differs: 10 typed over 10 ends
    // here with no question and no post.
    const bool changed = state == orv::DataSetState::Insert
                         || (state == orv::DataSetState::Edit && field->oldValue() != field->value());
    if (!changed)
        return;
    if (post && field->isNull()) {
        askRetry(RequiredFieldText(field->displayLabel()), 1, edit, nextControl);
        return;
    }
    // Checked even when post is false, so a duplicate is reported as soon as the field is left,
    // while an empty key matters only before a post.
    if (auto *cmDataSet = qobject_cast<TCmDataSet *>(dataSet); cmDataSet && cmDataSet->ExistsUniqueKey()) {
        askRetry(DuplicateText(CaptionSing, GenderCad == gnMale), 0, edit, nextControl);
        return;
    }
    if (!post)
        return;
    // Posted now so that the details can refer to it; a cancel takes it back.
    m_provisionalPost = true;
    // Evaluation is not switched on with it, since at this point the user may have filled in
    // little more than the key.
    EnabledPost = true;
    // The record passes briefly through Browse between post() and edit(); with the controls
    // disabled the screen does not follow that.
    dataSet->disableControls();
    try {
        // Posted directly and not through PostRecord, which could commit and so leave nothing for
        // a cancel to roll back.
        dataSet->post();
    } catch (...) {
        EnabledPost = false;
        dataSet->enableControls();
        throw;
    }
    EnabledPost = false;
    dataSet->edit();
    dataSet->enableControls();
}
