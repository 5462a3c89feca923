#pragma once

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/common/LookUpFunction.h"
#include "CmLib/ui/find/FindFieldList.h"
#include "CmLib/ui/forms/ClsForm.h"

#include <QtCore/QPointer>

#include <optional>

class TCmBevel;
class TCmButton;
class TCmDBGrid;
class TCmDataSource;
class TCmPanel;
class TCmStatusBar;
class TCmTimer;

namespace orv {
class DataSet;
}

// The base of the dialogs that let the user pick a record of a dataset (the locate and the
// SQL search dialogs). Execute is the one way to open one: it makes a dialog of the class it
// is given over the caller's dataset, shows it modally and answers whether the user confirmed
// a record, the dataset then standing on it. Whatever the user did, the caller gets its
// dataset back in its own order. With a register window class, "&Cadastrar" opens that
// data-entry window to add a record, which the dialog then goes to.
//
//   bool chosen = TClsFindForm::Execute(dataSet, "NOME;CIDADE", "Clientes",
//                                       FindFormClass<TClsLocateForm>(), {});
class TClsFindForm : public TClsForm
{
    Q_OBJECT

public:
    explicit TClsFindForm(QWidget *owner = nullptr);
    ~TClsFindForm() override;

    // Opens a dialog of formClass over dataSet (which must be a TCmDataSet) showing the fields
    // named in fields (";" between names; a leading "@": all but those; empty: as the dataset
    // defines them). The lookup function of the data-aware edits has this shape.
    static bool Execute(orv::DataSet *dataSet, const QString &fields, const QString &caption, const TFormClass &formClass,
                        const TFormClass &registerFormClass);

    TCmPanel *pnlClient = nullptr;
    TCmDBGrid *grdBrowse = nullptr;
    TCmBevel *bvlSepLeft = nullptr;
    TCmPanel *pnlLeft = nullptr;
    TCmButton *btOk = nullptr;
    TCmButton *btCancel = nullptr;
    TCmButton *btCad = nullptr;
    TCmStatusBar *CmStatusBar1 = nullptr;
    TCmDataSource *Source = nullptr;
    TCmTimer *CmTimer = nullptr;

    // The caller's dataset, its ordering when the dialog opened, and the record it stood on.
    TCmDataSet *DataSet() const { return m_dataSet; }
    QString SavedOrderBy() const { return m_savedOrderBy; }
    int StartID() const { return m_startID; }
    // The fields text as given, and the list read from it when the dialog shows.
    QString Fields() const { return m_fields; }
    const orv::ui::FindFieldList &FieldList() const { return m_fieldList; }
    bool ExcludeFields() const { return m_fieldList.excludes(); }
    const TFormClass &RegisterFormClass() const { return m_registerFormClass; }

    // While the timer a title click starts runs, a double click on the grid is no choice.
    bool TitleClickGuard() const;

    // Handlers of the layout.
    virtual void btOkClick();
    virtual void btCancelClick();
    virtual void btCadClick();
    void grdBrowseTitleClick();
    void CmTimerTimer();

    void KeyDown(int &key, TShiftState shift) override;
    bool DialogKey(int key, TShiftState shift) override;

protected:
    void CreateLayout() override;
    void BindData() override;
    void AfterConstruction() override;
    void DoShow() override;

    // Back to the record the dataset stood on when the dialog opened.
    void ReturnToStart();
    // Opens the register window modally; the ID of the record its active dataset was left on,
    // none when it has no ID field.
    std::optional<int> RunRegisterWindow();
    // The caller's dataset in its own order again, on the record current now (closing).
    virtual void RestoreDataSet();

private:
    void Prepare(TCmDataSet *dataSet, const QString &fields, const QString &caption,
                 const TFormClass &registerFormClass);

    QPointer<TCmDataSet> m_dataSet;
    QString m_savedOrderBy;
    QString m_fields;
    orv::ui::FindFieldList m_fieldList;
    int m_startID = -1;
    TFormClass m_registerFormClass;
};

// A find dialog class as Execute takes it.
template <class T>
TFormClass FindFormClass()
{
    return [](QWidget *owner) -> QWidget * { return TClsForm::Create<T>(owner); };
}
