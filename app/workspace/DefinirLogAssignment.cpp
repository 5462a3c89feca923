// The workspace's writing operations: assignment, taking back, dragging between the lists,
// the transfer of a whole list; and its launchers: the courier's printouts and the route page.
#include "app/workspace/DefinirLog.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/find/ClsFindForm.h"
#include "CmLib/ui/find/ClsLocateForm.h"
#include "app/data/DmCommon.h"
#include "app/workspace/CourierAssignment.h"
#include "app/workspace/DaRudo.h"
#include "app/workspace/ProtocolCardList.h"
#include "app/workspace/ProtocolList.h"
#include "app/workspace/ViewGoogleMaps.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBError.h"

#include <QtWidgets/QMenu>

#include <memory>

namespace {

int listId(orv::DataSet &list)
{
    return list.fieldByName(QStringLiteral("ID"))->asInteger();
}

QString text(orv::DataSet &row, const char *name)
{
    return row.fieldByName(QLatin1StringView(name))->asString();
}

void tell(const QString &caption, const QString &message, orv::MessageIcon icon)
{
    orv::MessageRequest request;
    request.caption = caption;
    request.text = message;
    request.icon = icon;
    orv::showMessage(request);
}

QString idTexts(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}

} // namespace

CourierAssignment TfrmDefinirLog::assignment() const
{
    return CourierAssignment(Transaction->defaultDatabase(), Transaction);
}

int TfrmDefinirLog::SelectedCourierId() const
{
    // The courier the edit shows; a blank edit (the logged user is no courier and nobody was
    // chosen) names none, whatever row the courier list opened on.
    const orv::DataSet *couriers = daRudo->PORTADOR;
    if (!couriers->active() || couriers->isEmpty() || edtPortador->Text().trimmed().isEmpty())
        return 0;
    return couriers->fieldByName(QStringLiteral("ID"))->asInteger();
}

bool TfrmDefinirLog::GetAssignedCourier(int protocolId)
{
    return assignment().HasCourier(protocolId);
}

void TfrmDefinirLog::tellNotMoved(const QList<int> &ids, const QString &what)
{
    const QString message = ids.size() == 1
                                ? QStringLiteral("O protocolo %1 não foi %2: outra estação ou uma sincronização o "
                                                 "alterou depois que as listas foram montadas.\nAs listas foram atualizadas.")
                                      .arg(ids.first())
                                      .arg(what)
                                : QStringLiteral("Os protocolos %1 não foram %2s: outra estação ou uma sincronização os "
                                                 "alterou depois que as listas foram montadas.\nAs listas foram atualizadas.")
                                      .arg(idTexts(ids), what);
    tell(QStringLiteral("Atenção!"), message, orv::MessageIcon::Warning);
}

void TfrmDefinirLog::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const orv::IBError &error) {
        if (!error.isConnectionLost())
            throw;
        tell(QStringLiteral("Atenção!"),
             QStringLiteral("A conexão com o banco de dados foi perdida e a operação não foi feita.\n"
                            "Tente novamente: a conexão será refeita."),
             orv::MessageIcon::Warning);
    }
}

void TfrmDefinirLog::AssignToCourier()
{
    if (!MEMPROTOCOLODIGI->active() || MEMPROTOCOLODIGI->isEmpty())
        return;
    ReopenIfLost();
    const int courier = SelectedCourierId();
    if (courier <= 0) {
        tell(QStringLiteral("Atenção!"), QStringLiteral("Selecione o portador que receberá o protocolo."),
             orv::MessageIcon::Warning);
        return;
    }
    const int protocol = listId(*MEMPROTOCOLODIGI);
    if (!assignment().Assign(protocol, courier)) {
        tellNotMoved({protocol}, QStringLiteral("incluído"));
        RefreshLists();
        return;
    }
    withControlsDisabled(MEMPROTOCOLODIGI_PORT, [this] {
        MEMPROTOCOLODIGI_PORT->AppendCopy(*MEMPROTOCOLODIGI);
        MEMPROTOCOLODIGI_PORT->sortOnFields(QStringLiteral("ID;PRAZOLIMITE"));
        MEMPROTOCOLODIGI_PORT->locate(QStringLiteral("ID"), listId(*MEMPROTOCOLODIGI));
    });
    MEMPROTOCOLODIGI->deleteRecord();
    UpdateListIndicators();
}

void TfrmDefinirLog::UnassignFromCourier()
{
    if (!MEMPROTOCOLODIGI_PORT->active() || MEMPROTOCOLODIGI_PORT->isEmpty())
        return;
    ReopenIfLost();
    const int protocol = listId(*MEMPROTOCOLODIGI_PORT);
    const int courier = daRudo->PORTADOR->fieldByName(QStringLiteral("ID"))->asInteger();
    if (!assignment().Unassign(protocol, courier)) {
        tellNotMoved({protocol}, QStringLiteral("devolvido"));
        RefreshLists();
        return;
    }
    withControlsDisabled(MEMPROTOCOLODIGI, [this] { MEMPROTOCOLODIGI->AppendCopy(*MEMPROTOCOLODIGI_PORT); });
    ApplyOrdering();
    MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), protocol);
    MEMPROTOCOLODIGI_PORT->deleteRecord();
    UpdateListIndicators();
}

void TfrmDefinirLog::TransferItinerary(int courierId)
{
    QList<int> ids;
    int from = 0;
    withControlsDisabled(MEMPROTOCOLODIGI_PORT, [&] {
        if (MEMPROTOCOLODIGI_PORT->isEmpty())
            return;
        from = daRudo->PORTADOR->fieldByName(QStringLiteral("ID"))->asInteger();
        const orv::Bookmark place = MEMPROTOCOLODIGI_PORT->bookmark();
        for (MEMPROTOCOLODIGI_PORT->first(); !MEMPROTOCOLODIGI_PORT->eof(); MEMPROTOCOLODIGI_PORT->next())
            ids << listId(*MEMPROTOCOLODIGI_PORT);
        MEMPROTOCOLODIGI_PORT->gotoBookmark(place);
    });
    if (ids.isEmpty())
        return;
    ReopenIfLost();
    const QList<int> notMoved = assignment().Transfer(ids, from, courierId);
    if (!notMoved.isEmpty())
        tellNotMoved(notMoved, QStringLiteral("transferido"));
}

void TfrmDefinirLog::CmButton1Click()
{
    guarded([this] { AssignToCourier(); });
}

void TfrmDefinirLog::CmButton2Click()
{
    guarded([this] { UnassignFromCourier(); });
}

void TfrmDefinirLog::cardDropped(ProtocolCardList *target, const QString &sourceName)
{
    if (target == dbgPortador && sourceName == dbgPendente->objectName())
        CmButton1Click();
    else if (target == dbgPendente && sourceName == dbgPortador->objectName())
        CmButton2Click();
}

void TfrmDefinirLog::CmButton3Click()
{
    guarded([this] { TransferToChosenCourier(); });
}

void TfrmDefinirLog::TransferToChosenCourier()
{
    ReopenIfLost();
    PORTADOR->setFiltered(false);
    PORTADOR->setFiltered(true);
    if (!TClsFindForm::Execute(PORTADOR, QStringLiteral("USUARIO;NOME_COMPLETO"),
                               QStringLiteral("Selecione um portador que deseja transferir o etinerário"),
                               FindFormClass<TClsLocateForm>(), {}))
        return;
    if (PORTADOR->isEmpty())
        return;
    orv::MessageRequest question;
    question.caption = QStringLiteral("Atenção!");
    question.text = QStringLiteral("Deseja realmente transferir todo etinerário para o portador \"%1\"?")
                        .arg(text(*PORTADOR, "NOME_COMPLETO"));
    question.icon = orv::MessageIcon::Question;
    question.buttons = orv::MessageButtons::YesNo;
    question.defaultButton = 1;
    if (orv::showMessage(question) != orv::IdYes)
        return;
    const int courier = PORTADOR->fieldByName(QStringLiteral("ID"))->asInteger();
    const QString user = text(*PORTADOR, "USUARIO");
    TransferItinerary(courier);

    // The window moves to the chosen courier, with the protocols just moved.
    m_lookUpOpen = true;
    edtPortador->SetText(user);
    edtPortador->RefreshLookUpDescription();
    daRudo->PORTADOR->locate(QStringLiteral("ID"), courier);
    m_lookUpOpen = false;
    RefreshLists();
}

// ---- Launchers --------------------------------------------------------------------------

void TfrmDefinirLog::btnImprimirClick()
{
    CmPopupReport->popup(btnImprimir->mapToGlobal(QPoint(0, btnImprimir->height())));
}

void TfrmDefinirLog::RelaoItinerriodoPortador1Click()
{
    const QString courier = text(*daRudo->PORTADOR, "NOME_COMPLETO");
    ShowItinerary(this, courier, *MEMPROTOCOLODIGI_PORT);
}

void TfrmDefinirLog::EmissodosProtocolosdoPortador1Click()
{
    QStringList ids;
    if (MEMPROTOCOLODIGI_PORT->active()) {
        for (int row = 1; row <= MEMPROTOCOLODIGI_PORT->displayCount(); ++row) {
            const orv::DataSet::RecordScope scope(MEMPROTOCOLODIGI_PORT, row);
            ids << QString::number(listId(*MEMPROTOCOLODIGI_PORT));
        }
    }
    ShowReceipts(this, text(*daRudo->PORTADOR, "NOME_COMPLETO"), ids);
}

QString TfrmDefinirLog::RouteDestination(orv::DataSet &list)
{
    return text(list, "ENDERECO") + QStringLiteral(", ") + text(list, "NUMERO") + u'-' + text(list, "CIDADE")
           + QStringLiteral(", ") + text(list, "UF") + u',' + text(list, "CEP") + QStringLiteral(", Brasil");
}

QString TfrmDefinirLog::RouteOrigin() const
{
    TdmCommon *common = TdmCommon::Instance();
    orv::DataSet *company = common ? common->DADOS_EMPRESA : nullptr;
    if (!company || !company->active() || company->isEmpty())
        return QStringLiteral(", -,,, Brasil");
    return text(*company, "ENDERECO") + QStringLiteral(", ") + text(*company, "NUMERO") + u'-' + text(*company, "CIDADE")
           + u',' + text(*company, "UF") + u',' + text(*company, "CEP") + QStringLiteral(", Brasil");
}

void TfrmDefinirLog::openRoutePage(orv::DataSet &list)
{
    if (!list.active() || list.isEmpty())
        return;
    std::unique_ptr<TfrmViewGoogleMaps> page(TClsForm::Create<TfrmViewGoogleMaps>(this));
    page->SetRoute(RouteOrigin(), RouteDestination(list));
    page->ShowModal();
}

void TfrmDefinirLog::imgGooglePendenteClick()
{
    openRoutePage(*MEMPROTOCOLODIGI);
}

void TfrmDefinirLog::imgGooglePortadorClick()
{
    openRoutePage(*MEMPROTOCOLODIGI_PORT);
}
