#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmDataSet;
class TCmDataSource;

namespace orv::ui {
class LogPanelList;
}

// The record history: the user-log rows of one window, or of one record of it, newest
// first, one panel each (who, when, what). A data-entry window opens it for its current
// record with ShowHistory(its name, the record's ID).
class TClsLogHistory : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TClsLogHistory(QWidget *owner = nullptr);
    ~TClsLogHistory() override;

    // Shows, modally, the history of the window named formName; of its record tableId when
    // above 0, else of all its records.
    static void ShowHistory(const QString &formName, int tableId);

    TCmDataSet *USUARIO_LOG = nullptr;
    TCmDataSource *dsUSUARIO_LOG = nullptr;
    orv::ui::LogPanelList *DBCtrlGrid1 = nullptr;

    QString FormName;
    int TableID = 0;

    // Handlers.
    void FormShow();
    void FormClose();
    void USUARIO_LOGCalcFields();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoCreate() override;
    void DoShow() override;
    void DoHide() override;
};
