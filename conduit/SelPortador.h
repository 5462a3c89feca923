#pragma once

#include "CmLib/ui/forms/ClsForm.h"

#include <optional>

class TCmBevel;
class TCmButton;
class TCmLabel;
class TCmListBox;
class TCmPanel;

// "Escolha o Portador": the courier choice of a HotSync whose handheld asks for another
// courier (or names none). The operator picks a line and confirms; a cancel, Escape or the
// close box leave the choice unmade.
class TfrmSelPortador : public TClsForm
{
    Q_OBJECT
public:
    explicit TfrmSelPortador(QWidget *owner = nullptr);
    ~TfrmSelPortador() override;

    TCmPanel *pnlTop = nullptr;
    TCmLabel *lblPortador = nullptr;
    TCmListBox *lstPortador = nullptr;
    TCmPanel *pnlBottom = nullptr;
    TCmBevel *bvlBottom = nullptr;
    TCmButton *btnOk = nullptr;
    TCmButton *btnCancelar = nullptr;

    void SetCouriers(const QStringList &lines);
    // The line chosen, once the operator confirmed one.
    std::optional<int> Choice() const { return m_choice; }

    // The courier choice as the host shows it with its GUI application.
    static std::optional<int> ChooseInWindow(const QStringList &lines);

protected:
    void CreateLayout() override;

private:
    void btnOkClick();

    std::optional<int> m_choice;
};
