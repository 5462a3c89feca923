#pragma once

#include "CmLib/ui/find/ClsFindForm.h"

class TCmImage;
class TCmLabel;
class TFindInputGrid;

namespace orv {
class DataSet;
}

// What the locate and the SQL search dialogs share: a row of input cells above the grid's
// columns, "&Próximo >>" and "<< &Anterior" to find the next or previous record whose fields
// contain what was typed (wrapping round the records), "&Limpar", a result line, and the
// parts of every cell that match what was typed above its column drawn in bold.
class TClsInputFindForm : public TClsFindForm
{
    Q_OBJECT

public:
    enum class LocateResult { Nothing, Found, NotFound, WrappedToFirst, WrappedToLast };

    explicit TClsInputFindForm(QWidget *owner = nullptr);
    ~TClsInputFindForm() override;

    TCmPanel *pnlInput = nullptr;
    TCmLabel *lblInfo = nullptr;
    TFindInputGrid *grdInput = nullptr;
    TCmButton *btLocate = nullptr;
    TCmButton *btClear = nullptr;
    TCmButton *btPrior = nullptr;
    TCmPanel *pnlMessage = nullptr;
    TCmLabel *lblMsg = nullptr;
    TCmImage *imgFimRegistro = nullptr;
    TCmImage *imgNaoEncontrado = nullptr;

    // The locate step: the record after (before) the current one whose fields hold the texts
    // typed in the input cells, partly and ignoring case; the result line tells how it went.
    LocateResult Locate(bool forward);
    // The typed pattern of a column of the browse grid (empty: none).
    QString ColumnPattern(int gridColumn) const;
    // The result line: shown, and its text.
    bool MessageShown() const;
    QString MessageText() const;

    // Handlers of the layout.
    void btLocateClick();
    void btPriorClick();
    virtual void btClearClick();
    void grdBrowseDblClick();

    void KeyDown(int &key, TShiftState shift) override;

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoCreate() override;

    // The dataset the dialog searches.
    virtual orv::DataSet *SearchedDataSet() const = 0;
    // The field input cell k searches.
    virtual QString InputFieldName(int input) const = 0;
    // The browse grid's column of input cell k, and the input cell of a grid column (-1: none).
    virtual int GridColumnOfInput(int input) const = 0;
    virtual int InputOfGridColumn(int gridColumn) const = 0;
    // After a locate step in which something was typed.
    virtual void AfterLocate() {}

    // One input cell for each of the grid's columns given, with its width and title.
    void BuildInputCells(const QList<int> &gridColumns);
    void HideMessage();
    void ShowMessage(LocateResult result);

private:
    bool InputKeyDown(int key, TShiftState shift);
    void InputCellSelected(int input);
    void GridColumnResized(int gridColumn, int width);
};
