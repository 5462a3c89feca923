/*
 * Asks which database to connect to, offering the configured name for editing, and can show the
 * reason of a failure. FormShow fills the fields from the configuration at each showing; what the
 * user types stays in edtServidor, where GetDatabaseName reads it, and nothing here writes it back
 * to the configuration. SetReason makes room for its text by growing the form. Creating a database
 * merely puts the new name into the edit; connecting is left to the user's next step.
 */
#include "CmLib/ui/session/ClsLoginServer.h"

#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/session/ClsCreateDataBase.h"

#include <memory>

using namespace orv::ui;

namespace {

// The dialog's own size, and where the reason of a failure goes, between the buttons and the
// hint strip, which moves down by its height and a gap.
constexpr int Width = 414;
constexpr int BaseHeight = 141;
// The buttons end at 88 + 25 = 113, so the reason begins 8 pixels below them.
constexpr int ReasonTop = 121;
constexpr int ReasonGap = 8;

} // namespace

TClsLoginServer::TClsLoginServer(QWidget *owner) : TClsHintForm(owner)
{
}

TClsLoginServer::~TClsLoginServer() = default;

void TClsLoginServer::CreateLayout()
{
    SetCaption(QStringLiteral("Login"));
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetClientSize(Width, BaseHeight);
    TClsHintForm::CreateLayout();
    lblServerCaption = Add<TCmLabel>(this, QStringLiteral("lblServerCaption"), QRect(12, 12, 52, 13));
    lblServerCaption->SetCaption(QStringLiteral("Servidor:"));
    lblServerName = Add<TCmLabel>(this, QStringLiteral("lblServerName"), QRect(66, 12, 336, 13));
    QFont bold = lblServerName->font();
    bold.setBold(true);
    lblServerName->setFont(bold);
    lblServidor = Add<TCmLabel>(this, QStringLiteral("lblServidor"), QRect(12, 38, 60, 13));
    lblServidor->SetCaption(QStringLiteral("Servidor"));
    edtServidor = Add<TCmSpockEdit>(this, QStringLiteral("edtServidor"), QRect(12, 53, 390, 21));
    setHint(edtServidor, QStringLiteral("<nome servidor>:<caminho do bando de dados>"));
    setShowHint(edtServidor, true);
    lblServidor->SetFocusControl(edtServidor);
    btCreateDB = Add<TCmButton>(this, QStringLiteral("btCreateDB"), QRect(12, 88, 150, 25));
    btCreateDB->setText(QStringLiteral("Criar Banco de Dados..."));
    setHint(btCreateDB, QStringLiteral("Conectar-se ao banco de dados"));
    btConectar = Add<TCmButton>(this, QStringLiteral("btConectar"), QRect(226, 88, 86, 25));
    btConectar->setText(QStringLiteral("C&onectar"));
    setHint(btConectar, QStringLiteral("Conectar-se ao banco de dados"));
    btConectar->SetModalResult(mrOk);
    btConectar->SetDefault(true);
    btCancelar = Add<TCmButton>(this, QStringLiteral("btCancelar"), QRect(316, 88, 86, 25));
    btCancelar->setText(QStringLiteral("&Cancelar"));
    setHint(btCancelar, QStringLiteral("Cancelar Conexão"));
    btCancelar->SetModalResult(mrCancel);
    btCancelar->SetCancel(true);
    lblMotivo = Add<TCmLabel>(this, QStringLiteral("lblMotivo"), QRect(12, ReasonTop, 390, 13));
    // With a fixed size and word wrap the text breaks at 390 pixels instead of widening the label;
    // SetReason then sets the height.
    lblMotivo->SetAutoSize(false);
    lblMotivo->setWordWrap(true);
    lblMotivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMotivo->setVisible(false);
    for (TCmButton *button : {btCreateDB, btConectar, btCancelar})
        setShowHint(button, true);
    connect(btCreateDB, &QPushButton::clicked, this, &TClsLoginServer::btCreateDBClick);
}

void TClsLoginServer::DoShow()
{
    TClsHintForm::DoShow();
    FormShow();
}

void TClsLoginServer::FormShow()
{
    const QString configured = TOrvConfigBasesSingleton::GetConfigBases()->GetDatabaseName()->GetValue();
    lblServerName->SetCaption(configured);
    edtServidor->SetText(configured);
    // Creating a database is offered only when a version class is present.
    btCreateDB->setVisible(bool(TOrvDBVersionCommonSingleton::GetVersionClass()));
    edtServidor->SetFocus();
}

void TClsLoginServer::SetReason(const QString &reason)
{
    lblMotivo->SetCaption(reason);
    lblMotivo->setVisible(!reason.isEmpty());
    // Measured after the caption is set, as it depends on the text. If the wrapped reason is 26
    // pixels high, the form becomes 141 + 26 + 8 = 175; an empty reason hides the label and brings
    // the form back to 141.
    const int height = reason.isEmpty() ? 0 : lblMotivo->heightForWidth(lblMotivo->width());
    lblMotivo->resize(lblMotivo->width(), height);
    SetClientSize(Width, reason.isEmpty() ? BaseHeight : BaseHeight + height + ReasonGap);
}

QString TClsLoginServer::GetDatabaseName() const
{
    return edtServidor->Text();
}

void TClsLoginServer::btCreateDBClick()
{
    std::unique_ptr<TClsCreateDataBase> create(TClsForm::Create<TClsCreateDataBase>(this));
    create->ShowModal();
    // Closing the dialog without a new database leaves the typed name alone. The name is read
    // while create still owns the dialog, since DatabaseName looks into its edits.
    if (create->Created())
        edtServidor->SetText(create->DatabaseName());
}
