#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

#include <array>

class TCmCheckBox;
class TCmPageArea;

// "Opções": how the handheld collects signatures, three global stored parameters ("S" or
// "N"). Each change is stored and written to the user log; nothing else of the program reads
// them (the handheld side does).
class TfrmOpcoes : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TfrmOpcoes(QWidget *owner = nullptr);
    ~TfrmOpcoes() override;

    TCmPageArea *pcOpcoes = nullptr;
    QWidget *tsAplicativo = nullptr;
    TCmCheckBox *chkSolicitarNome = nullptr;
    TCmCheckBox *chkAceitarRubrica = nullptr;
    TCmCheckBox *chkUnicaAssinatura = nullptr;

    // The boxes as the stored parameters read: an unset SOL_NOME_VODA counts as yes.
    void LoadOptions();
    // Each box's parameter, in order, stored and logged when it changed. A failure stops at
    // that parameter and propagates.
    void SaveOptions();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;

private:
    std::array<TCmCheckBox *, 3> boxes() const;
    void chkSolicitarNomeClick();
    void btnOKClick();
    void btnCancelClick();
    void saveGlobalParamIfChanged(const QString &name, const QString &caption, const QString &value);
};
