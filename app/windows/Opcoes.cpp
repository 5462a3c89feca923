/*
 * Shows three yes/no parameters as check boxes and stores the ones the user changed. A constant
 * table gives each parameter its caption, place and default, and the layout, loading and saving
 * code walks it by index. Showing the window fills the boxes from the main data module; OK saves
 * through that module and closes, while Cancel closes without writing.
 */
#include "app/windows/Opcoes.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmPageArea.h"

using namespace orv::ui;

namespace {

// The parameters in the order they are stored, with their boxes' captions and places on the
// page ("Aceitar Rubrica" indented under the box it depends on).
struct Option
{
    const char16_t *parameter;
    const char16_t *caption;
    int left, top;
    // Decides the box when the stored value is empty. A stored "N" unchecks the box whatever this
    // says.
    bool checkedWhenUnset;
};

// The index ties a row to its box: members and names in CreateLayout and the list in boxes()
// follow this order, so a row added or moved here has to be added or moved there too.
constexpr Option options[] = {
    {u"SOL_NOME_VODA", u"Solicitar Nome e Documento do responsável pela assinatura", 16, 16, true},
    {u"RUBRICA_VODA", u"Aceitar Rubrica", 36, 40, false},
    {u"UNICA_VODA", u"Permitir a coleta de uma única assinatura para vários protocolos", 16, 68, false},
};

constexpr char16_t yes[] = u"S";
constexpr char16_t no[] = u"N";

// Turns a missing data module into an exception, so callers can use the reference without a test.
TClsDBDataModule &mainModule()
{
    TClsDBDataModule *module = TClsDBDataModule::Current();
    if (!module)
        throw EOrvException(QStringLiteral("Nenhuma conexão com o banco de dados."));
    return *module;
}

} // namespace

TfrmOpcoes::TfrmOpcoes(QWidget *owner) : TClsCustomDialog(owner)
{
}

TfrmOpcoes::~TfrmOpcoes() = default;

void TfrmOpcoes::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Opções"));
    SetClientSize(388, 316);
    pcOpcoes = Add<TCmPageArea>(pnArea, QStringLiteral("pcOpcoes"), QRect(6, 6, 376, 260));
    ControlAlign::setAlign(pcOpcoes, alClient);
    tsAplicativo = pcOpcoes->AddPage(QStringLiteral("tsAplicativo"), QStringLiteral("Aplicativo"));
    // Addresses of the member pointers, so that the loop can store each new box in its own field.
    TCmCheckBox **members[] = {&chkSolicitarNome, &chkAceitarRubrica, &chkUnicaAssinatura};
    const QString names[] = {QStringLiteral("chkSolicitarNome"), QStringLiteral("chkAceitarRubrica"),
                             QStringLiteral("chkUnicaAssinatura")};
    for (std::size_t i = 0; i < std::size(options); ++i) {
        // The width makes the boxes end at the same x of 352: 336 wide from 16, 316 wide from 36.
        const Option &option = options[i];
        *members[i] = Add<TCmCheckBox>(tsAplicativo, names[i], QRect(option.left, option.top, 352 - option.left, 17));
        (*members[i])->setText(QString::fromUtf16(option.caption));
    }
    btnCancel->SetCancel(true);
}

void TfrmOpcoes::BindData()
{
    connect(chkSolicitarNome, &QAbstractButton::clicked, this, [this] { chkSolicitarNomeClick(); });
    connect(btnOK, &QAbstractButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { btnCancelClick(); });
}

std::array<TCmCheckBox *, 3> TfrmOpcoes::boxes() const
{
    return {chkSolicitarNome, chkAceitarRubrica, chkUnicaAssinatura};
}

void TfrmOpcoes::DoShow()
{
    // The stored values are read again at every showing.
    LoadOptions();
    TClsCustomDialog::DoShow();
}

void TfrmOpcoes::LoadOptions()
{
    TClsDBDataModule &module = mainModule();
    const auto list = boxes();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A failed read (the byte 255) is neither: the box shows unchecked.
        const QString value = module.GetParam(QString::fromUtf16(options[i].parameter));
        list[i]->SetChecked(value == yes || (options[i].checkedWhenUnset && value.isEmpty()));
    }
    // Qt does not emit clicked when a box is set in code, so the dependent box is brought into
    // line here.
    chkSolicitarNomeClick();
}

void TfrmOpcoes::chkSolicitarNomeClick()
{
    // Only enabled or not: its own choice stays as it was.
    chkAceitarRubrica->setEnabled(chkSolicitarNome->isChecked());
}

void TfrmOpcoes::SaveOptions()
{
    const auto list = boxes();
    for (std::size_t i = 0; i < list.size(); ++i)
        saveGlobalParamIfChanged(QString::fromUtf16(options[i].parameter), QString::fromUtf16(options[i].caption),
                                 QString::fromUtf16(list[i]->isChecked() ? yes : no));
}

void TfrmOpcoes::saveGlobalParamIfChanged(const QString &name, const QString &caption, const QString &value)
{
    TClsDBDataModule &module = mainModule();
    // The comparison is with the stored text, not with what the box showed. An unset SOL_NOME_VODA
    // shows checked, so the first OK finds "" against "S", stores it and logs the change.
    const QString old = module.GetParam(name);
    if (old == value)
        return;
    // The option as the window names it, and why.
    QString why;
    if (!module.SetParam(name, value, &why))
        throw EOrvException(QStringLiteral("Não foi possível gravar a opção \"%1\".\n%2").arg(caption, why));
    // Reached after a successful SetParam, so the log holds no change that was refused.
    module.WriteUserLog(nullptr, QStringLiteral("Opções"), QStringLiteral("frmOpcoes"),
                        QStringLiteral("Parametro: \"%1\" alterado de \"%2\" para \"%3\".").arg(name, old, value), 0);
}

void TfrmOpcoes::btnOKClick()
{
    try {
        // Parameters stored before a failure stay stored; at the next OK they compare equal and
        // are passed over.
        SaveOptions();
    } catch (const std::exception &error) {
        // The window stays open: what was not stored is still on the screen.
        Application::HandleException(this, error);
        return;
    }
    close();
}

void TfrmOpcoes::btnCancelClick()
{
    // Unsaved choices need no undoing, because DoShow loads the boxes again.
    close();
}
