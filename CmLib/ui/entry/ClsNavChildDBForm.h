#pragma once

#include "CmLib/ui/entry/ClsSpockDBForm.h"

#include <memory>

class QAction;
class TClsAreaChildDataLink;
class TCmBevel;

// The window for the items of a record: owned by the record's data-entry window, it works on
// that window's transaction (the owner commits), keeps its dataset always inserting or
// editing, saves one item at a time with its OK button and logs every item under the
// owner's caption and record.
class TClsNavChildDBForm : public TClsSpockDBForm
{
    Q_OBJECT

public:
    explicit TClsNavChildDBForm(QWidget *owner = nullptr);
    ~TClsNavChildDBForm() override;

    TCmBevel *bvlVertButtons = nullptr;
    TCmButton *bbtOk = nullptr;
    TCmButton *bbtCancel = nullptr;
    TCmPanel *pnlDelete = nullptr;
    TCmButton *bbtDelete = nullptr;
    QAction *HistricodoRegistro1 = nullptr;

    void SetDisableSpock(bool on) override;
    void SetActiveDataSource(orv::DataSource *source) override;
    void CheckKeyField(QWidget *control, QWidget *nextControl, bool post) override;

    virtual void ContinueInsert();
    virtual void ContinueEdit();

    void bbtOkClick();
    void bbtCancelClick();
    void bbtDeleteClick();
    void HistricodoRegistro1Click();

    // The data link's report: the dataset changed.
    void DataSetChanged();

protected:
    void CreateLayout() override;
    void BindData() override;
    void AfterConstruction() override;
    void SetCaptions(const QString &singular, const QString &plural, TOrvGender gender) override;
    void FormClose() override;
    UserLogTarget LogTarget() const override;
    bool LogsAsItem() const override;

private:
    TClsSpockDBForm *ownerWindow() const;
    // The current item read again from the database; an error is not the user's business.
    void refreshCurrent();

    std::unique_ptr<TClsAreaChildDataLink> m_link;
    bool m_refreshing = false;
};
