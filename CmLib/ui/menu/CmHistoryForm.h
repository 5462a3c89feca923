#pragma once

#include "CmLib/ui/forms/ClsHintForm.h"

#include <QtCore/QPointer>

class TCmDataSource;
class TCmHistory;
class TCmPanel;

// The input window of a history component: its inputs' controls in the container pnlInputs,
// over the history's dataset, one row of fields per Line.
class TCmHistoryForm : public TClsHintForm
{
    Q_OBJECT

public:
    TCmHistoryForm(QWidget *owner, TCmHistory *history);
    ~TCmHistoryForm() override;

    QPointer<TCmPanel> pnlInputs;
    TCmDataSource *dsHistory = nullptr;

protected:
    void CreateLayout() override;
    void BindData() override;

private:
    TCmHistory *m_history;
};
