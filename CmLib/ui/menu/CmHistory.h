#pragma once

#include "CmLib/core/framework/OrvTypes.h"
#include "CmLib/ui/common/CmTypes.h"
#include "CmLib/ui/menu/CmInput.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class TClsForm;
class TCmDataSet;
class TCmHistoryForm;
class TCmPanel;

namespace orv {
class DataSet;
}

// Describes an input window built at run time: one edit per input over a field of the
// dataset, each with its label (and for a lookup its description panel and speed button),
// in a container on a window the component keeps. The main-menu window shows it as a child
// and has the component release it.
class TCmHistory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption1 MEMBER Caption1)
    Q_PROPERTY(QString Caption2 MEMBER Caption2)
    Q_PROPERTY(QString MasterFields MEMBER MasterFields)

public:
    explicit TCmHistory(QObject *owner = nullptr);
    ~TCmHistory() override;

    // The window's record names, singular and plural, and their gender (Genger is the
    // property's other name).
    QString Caption1;
    QString Caption2;
    TOrvGender Gender = gnMale;
    TOrvGender Genger() const { return Gender; }
    void SetGenger(TOrvGender gender) { Gender = gender; }
    QPointer<orv::DataSet> DataSet;
    TCmInputList *InputList() const { return m_inputList; }
    QPointer<TCmDataSet> MasterDataSet;
    QString MasterFields;
    TNotifyEvent OnAfterCreateForm;

    // The window built from the inputs, and the container of the inputs' controls.
    TClsForm *Form() const;
    TCmPanel *Container() const;

    // Builds the window once (it is kept until released), then runs OnAfterCreateForm.
    TClsForm *CreateForm();
    // Closes the window when it shows, frees every input's controls and then (also after an
    // error) the container and the window; the component holds no window afterwards.
    void ReleaseForm();

    // The history component that keeps the window, if one does.
    static TCmHistory *HistoryOf(const QWidget *window);

private:
    TCmInputList *m_inputList;
    QPointer<TCmHistoryForm> m_form;
};
