#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

#include <QtCore/QDate>

#include <array>

class TCmCheckBox;
class TCmDataSource;
class TCmDBGrid;
class TCmDBMemo;
class TCmMemoryData;
class TCmPanel;

// "Informações sobre atualizações": the release notes of the product family in a grid, with
// a box per product that shows or hides its notes and a copy of the shown notes as HTML
// (Ctrl+Shift+C in the grid).
class TfrmInfoUpdate : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TfrmInfoUpdate(QWidget *owner = nullptr);
    ~TfrmInfoUpdate() override;

    TCmPanel *pnlTop = nullptr;
    TCmCheckBox *chkCastrel = nullptr;
    TCmCheckBox *chkOrvFatura = nullptr;
    TCmCheckBox *chkOrvDudevovodEzad = nullptr;
    TCmCheckBox *chkOrvProtocolo = nullptr;
    TCmCheckBox *chkOrvControleDesktop = nullptr;
    TCmCheckBox *chkTodos = nullptr;
    TCmDBGrid *grdAtualizacao = nullptr;
    TCmDBMemo *memDescricao = nullptr;
    TCmMemoryData *ATUALIZACAO = nullptr;
    TCmDataSource *dsATUALIZACAO = nullptr;

    static QString KindText(int code);
    // Appends and posts one note.
    void AddEntry(const QString &product, const QString &kind, const QDate &date, const QString &module,
                  const QString &title, const QString &description);
    // The carried notes, in their order.
    void LoadEntries();
    // The filter evaluated again, the notes sorted newest first, the first one current.
    void ApplyFilter();
    // The shown notes, in their order, as an HTML list on the clipboard (plain text).
    void CopyEntriesAsHtml();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoCreate() override;
    void DoShow() override;

private:
    std::array<TCmCheckBox *, 6> productBoxes() const;
    bool acceptNote() const;
};
