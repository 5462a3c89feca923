#pragma once

#include "CmLib/ui/find/ClsInputFindForm.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class TClsSqlSearchFiltersForm;

// The search dialog of the data-entry windows: runs a copy of the caller's statement (Query),
// which "Fil&trar" narrows by search conditions, and on OK moves the caller's dataset to the
// chosen record by ID. The caller's statement is never changed.
class TClsSqlSearchForm : public TClsInputFindForm
{
    Q_OBJECT

public:
    explicit TClsSqlSearchForm(QWidget *owner = nullptr);
    ~TClsSqlSearchForm() override;

    TCmButton *btFilter = nullptr;
    TCmDataSet *Query = nullptr;

    // The field names of the grid's visible columns: input cell k searches the k-th.
    const QStringList &VisibleFields() const { return m_visibleFields; }

    // Query's fields take the caller's settings (labels, widths, texts, visibility) and the
    // dialog's field list.
    void CopyFieldSettings();

    void btOkClick() override;
    void btCadClick() override;
    void btClearClick() override;
    void btFilterClick();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;
    void DoHide() override;

    orv::DataSet *SearchedDataSet() const override;
    QString InputFieldName(int input) const override;
    int GridColumnOfInput(int input) const override;
    int InputOfGridColumn(int gridColumn) const override;
    void AfterLocate() override;

private:
    void CopyParams();
    void LocateInCaller(int id);

    QStringList m_visibleFields;
    QPointer<orv::DataSet> m_paramSource;
    bool m_inputVisible = true;
    QPointer<TClsSqlSearchFiltersForm> m_filters;
};
