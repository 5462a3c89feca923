#pragma once

#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/entry/ChangeLogText.h"
#include "CmLib/ui/entry/ClsSpockForm.h"
#include "CmLib/ui/entry/DataSetGroup.h"
#include "CmLib/ui/find/ActiveDataSetWindow.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/firebird/IBDatabase.h"

#include <QtCore/QPointer>

#include <optional>

class TCmEvaluate;
class TCmIBSQL;
class TCmSpockCustom;
class TCmTimer;

// Where a data-entry window's user-log rows go.
struct UserLogTarget
{
    QString Caption;
    QString FormName;
    int TableID = 0;
};

// The data-entry window: it edits one master dataset (the active dataset) with its details,
// all opened on one transaction (ActiveTransaction) — the master at once, the details at the
// next pass of the event loop. It hooks the master's events to snapshot blobs before an edit,
// to gate and evaluate every post, and to log every inserted, modified or deleted record in
// the user log, once the server has taken the change. Its record operations commit or roll
// back retaining; leaving a key field checks the value is there and not taken.
//
// A window derives from it, places its edits under the tool bar, sets ActiveDataSource,
// ActiveTransaction (and the details through AddDataSets) and calls the operations from
// its buttons: InsertRecord, EditRecord, PostRecord, CancelRecord, DeleteRecord, DoSearch.
class TClsSpockDBForm : public TClsSpockForm, public orv::ui::ActiveDataSetWindow
{
    Q_OBJECT

public:
    explicit TClsSpockDBForm(QWidget *owner = nullptr);
    ~TClsSpockDBForm() override;

    TCmEvaluate *CMEVALUATE = nullptr;

    orv::DataSet *ActiveDataSet() const override;
    orv::DataSource *ActiveDataSource() const { return m_activeDataSource; }
    virtual void SetActiveDataSource(orv::DataSource *source);
    TOrvIBTransaction *ActiveTransaction() const { return m_activeTransaction; }
    void SetActiveTransaction(TOrvIBTransaction *transaction);
    bool AllowCommit_RollBack = false;
    // Runs the field evaluation; with findings, the errors window decides.
    virtual bool CanPost();
    orv::DataSetState State() const;
    bool AreaActive() const { return m_areaActive; }
    void SetAreaActive(bool on);
    QString Fields;
    int IntervalRecordChange = 280;
    bool EnabledEvaluate() const { return m_enabledEvaluate; }
    void SetEnabledEvaluate(bool on);
    bool EnabledPost = false;
    bool UseIDPrimaryKey = false;
    QString OrderFields;
    int OrderFieldsIndex = 0;

    // The user-log target of a child window that logs under another record.
    QString LogCaption;
    QString LogFormName;
    int LogTableID = 0;

    // Details (and any dataset) joining the group, each with the transaction it has now.
    void AddDataSets(const QList<orv::DataSet *> &dataSets);
    QList<orv::DataSet *> GroupDataSets() const { return m_group.DataSets(); }
    bool Opened() const { return m_opened; }
    bool DetailsPending() const { return m_detailsPending; }
    bool ProvisionalPost() const { return m_provisionalPost; }
    // Lets the deferred opening of the details run.
    void WaitForDetails();

    virtual void DoBeforeEdit(orv::DataSet *dataSet);
    virtual void DoBeforePost(orv::DataSet *dataSet);
    virtual void DoAfterPost(orv::DataSet *dataSet);
    virtual void OpenDetails();
    // Called by descendants when the user leaves the edit of a key field.
    virtual void CheckKeyField(QWidget *control, QWidget *nextControl, bool post);
    virtual void OpenMaster();
    virtual void CloseDataSets();
    virtual void InsertRecord();
    virtual void EditRecord();
    virtual void PostRecord();
    virtual void DisableCompanyMenu();
    virtual void EnableCompanyMenu();
    virtual void CancelRecord();
    virtual void RefreshDataSets();
    virtual void DeleteRecord();
    virtual void DoSearch();
    virtual void DoAfterEvaluate() {}
    virtual void DoAfterOpen() {}
    virtual void CommitData();
    virtual void RollbackData();
    virtual void DoRecordChange() {}
    virtual void AfterOpenDataSets();
    virtual void BuildChangeLog(QString &text);
    virtual void BuildDeleteLog(QString &text);

    void AtivarEmpresa1Click();

protected:
    void CreateLayout() override;
    void AfterConstruction() override;
    void DoShow() override;
    void DoHide() override;
    // The close handler: a hidden window commits (when it may) and closes its group.
    virtual void FormClose();

    // Where the rows of this window's user log go.
    virtual UserLogTarget LogTarget() const;
    // The record is an item of another window's record (its texts say "Item").
    virtual bool LogsAsItem() const { return false; }

    bool m_opened = false;

private:
    void hook(orv::DataSet *dataSet);
    void unhook();
    void scrolled(orv::DataSet *dataSet);
    void recordChangeTick();
    void writeUserLog(const QString &text, const UserLogTarget &target);
    void writePendingChangeLog();
    int nextGeneratorValue();
    void openGroupDataSet(orv::DataSet *dataSet);
    void askRetry(const QString &text, int defaultButton, TCmSpockCustom *edit, QWidget *nextControl);

    struct SavedHandlers
    {
        orv::DataSet::Event beforeEdit, beforePost, afterPost, afterScroll;
    };

    QPointer<orv::DataSource> m_activeDataSource;
    QPointer<orv::DataSet> m_hooked;
    SavedHandlers m_saved;
    QPointer<TOrvIBTransaction> m_activeTransaction;
    orv::ui::DataSetGroup m_group;
    orv::ui::BlobSnapshot m_blobSnapshot;
    std::optional<QString> m_pendingChangeLog;
    TCmTimer *m_recordChangeTimer = nullptr;
    TCmIBSQL *m_generatorQuery = nullptr;
    bool m_areaActive = false;
    bool m_enabledEvaluate = false;
    bool m_detailsPending = false;
    bool m_openingDetails = false;
    bool m_provisionalPost = false;
};
