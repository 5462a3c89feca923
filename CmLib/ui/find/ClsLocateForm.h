#pragma once

#include "CmLib/ui/find/ClsInputFindForm.h"

#include <QtCore/QStringList>

// The lookup dialog: browses the caller's open dataset itself and moves its current record
// to the row that matches what the user types above the columns. The caller finds its
// dataset on the record the user chose (OK) or on the one it started from (Fechar).
class TClsLocateForm : public TClsInputFindForm
{
    Q_OBJECT

public:
    explicit TClsLocateForm(QWidget *owner = nullptr);
    ~TClsLocateForm() override;

    // The field names of the input cells: cell k searches the k-th.
    const QStringList &InputFields() const { return m_inputFields; }

    // Shows the listed columns (or all but them), and one input cell over each shown column.
    void BuildInputColumns();

    void btCadClick() override;

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;

    orv::DataSet *SearchedDataSet() const override;
    QString InputFieldName(int input) const override;
    int GridColumnOfInput(int input) const override;
    int InputOfGridColumn(int gridColumn) const override;

private:
    QStringList m_inputFields;
};
