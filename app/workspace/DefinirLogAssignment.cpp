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

// Reads whatever row the list's cursor stands on, so a caller must place the cursor first. The
// loops that collect ids move it one row at a time.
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

// Joins the numbers with a comma and a space: 12 and 15 become "12, 15", while a single id comes
// out bare, so the singular messages can use it as well.
QString idTexts(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}

} // namespace

// Created at the first call and then kept, so all the writing operations here go through one
// object working on the window's Transaction. Transaction must therefore exist before the first
// call.
CourierAssignment &TfrmDefinirLog::assignment()
{
    if (!m_assignment)
        m_assignment = std::make_unique<CourierAssignment>(Transaction->defaultDatabase(), Transaction);
    return *m_assignment;
}

int TfrmDefinirLog::SelectedCourierId() const
{
    // The courier the edit shows; a blank edit (the logged user is no courier and nobody was
    // chosen) names none, whatever row the courier list opened on.
    const orv::DataSet *couriers = daRudo->PORTADOR;
    // Each way of having no courier ends in 0, which AssignToCourier catches with its courier <= 0
    // test before it writes.
    if (!couriers->active() || couriers->isEmpty() || edtPortador->Text().trimmed().isEmpty())
        return 0;
    return couriers->fieldByName(QStringLiteral("ID"))->asInteger();
}

bool TfrmDefinirLog::GetAssignedCourier(int protocolId)
{
    return assignment().HasCourier(protocolId);
}

// Builds one paragraph for each reason that has protocols and shows them in a single message. The
// participle in what must be masculine singular, because the plural texts add the "s" themselves:
// "incluído" becomes "incluídos".
void TfrmDefinirLog::tellNotMoved(const CourierAssignment::NotMoved &notMoved, const QString &what)
{
    // Why, for one protocol and for several: changed since the lists were read, or being
    // written now (a later try may move it).
    struct Why
    {
        // Refers to the caller's list without copying it, which is enough because the table lives
        // no longer than this call.
        const QList<int> &ids;
        const char16_t *one;
        const char16_t *many;
    };
    const Why whys[] = {
        {notMoved.changed,
         u"O protocolo %1 não foi %2: outra estação ou uma sincronização o alterou depois que as listas foram montadas.",
         u"Os protocolos %1 não foram %2s: outra estação ou uma sincronização os alterou depois que as listas foram "
         u"montadas."},
        {notMoved.beingWritten,
         u"O protocolo %1 não foi %2: está sendo alterado por outra estação ou por uma sincronização; tente novamente "
         u"em instantes.",
         u"Os protocolos %1 não foram %2s: estão sendo alterados por outra estação ou por uma sincronização; tente "
         u"novamente em instantes."},
    };
    QStringList paragraphs;
    // The singular text serves exactly one id: 12 gives "O protocolo 12 não foi incluído", while
    // 12 and 15 give "Os protocolos 12, 15 não foram incluídos". A reason without ids adds no
    // paragraph.
    for (const Why &why : whys)
        if (!why.ids.isEmpty())
            paragraphs << QString::fromUtf16(why.ids.size() == 1 ? why.one : why.many).arg(idTexts(why.ids), what);
    // There is a paragraph to extend here, since a non-empty changed list has just added one. When
    // both reasons apply, the sentence lands under the second paragraph and so closes the whole
    // message.
    if (!notMoved.changed.isEmpty())
        paragraphs.last() += QStringLiteral("\nAs listas foram atualizadas.");
    tell(QStringLiteral("Atenção!"), paragraphs.join(QStringLiteral("\n\n")), orv::MessageIcon::Warning);
}

// Wraps a single failed outcome in a NotMoved, so that one protocol and a whole transfer share the
// same wording. Any outcome other than Changed is reported as being written, so callers must
// filter out Moved first, as both of them do.
void TfrmDefinirLog::refused(int protocol, CourierAssignment::Outcome outcome, const QString &what)
{
    CourierAssignment::NotMoved notMoved;
    (outcome == CourierAssignment::Outcome::Changed ? notMoved.changed : notMoved.beingWritten) << protocol;
    // A protocol being written is still what the lists show: they stay as they are.
    if (!notMoved.changed.isEmpty())
        refreshKeepingChoices();
    tellNotMoved(notMoved, what);
}

// Runs a button's whole operation and handles only the loss of the connection. Any other IBError
// is thrown on to the caller, and so are exceptions of other types.
void TfrmDefinirLog::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const orv::IBError &error) {
        if (!error.isConnectionLost())
            throw;
        // What was written may have landed before the link broke: the lists show what the
        // database holds, read on a new connection. Should that fail too, the error's own words
        // hold: the next operation attaches again.
        QString message = error.message();
        // The message is replaced only after the refresh has succeeded, so the user isn't told of
        // a restored connection when rereading has failed as well. A second error that isn't a
        // lost connection leaves this method without a message from here.
        try {
            refreshKeepingChoices();
            message = QStringLiteral("A conexão com o banco de dados foi perdida e já foi refeita. O que estava sendo "
                                     "gravado pode não ter sido salvo: as listas mostram o que o banco de dados guarda "
                                     "agora; confira-as antes de repetir a operação.");
        } catch (const orv::IBError &again) {
            if (!again.isConnectionLost())
                throw;
        }
        tell(QStringLiteral("Atenção!"), message, orv::MessageIcon::Warning);
    }
}

// Writes to the database first and moves the row between the two lists only when the outcome is
// Moved. A refusal or an exception thus never leaves a card on the courier's side that the
// database did not accept.
void TfrmDefinirLog::AssignToCourier()
{
    if (!MEMPROTOCOLODIGI->active() || MEMPROTOCOLODIGI->isEmpty() || !dbgPendente->hasChoice())
        return;
    // Comes before the courier and the protocol are read, so both ids are taken from the data as
    // it stands after a possible reopening.
    ReopenIfLost();
    const int courier = SelectedCourierId();
    if (courier <= 0) {
        tell(QStringLiteral("Atenção!"), QStringLiteral("Selecione o portador que receberá o protocolo."),
             orv::MessageIcon::Warning);
        return;
    }
    const int protocol = listId(*MEMPROTOCOLODIGI);
    if (const auto outcome = assignment().Assign(protocol, courier); outcome != CourierAssignment::Outcome::Moved) {
        refused(protocol, outcome, QStringLiteral("incluído"));
        return;
    }
    withControlsDisabled(MEMPROTOCOLODIGI_PORT, [this] {
        MEMPROTOCOLODIGI_PORT->AppendCopy(*MEMPROTOCOLODIGI);
        MEMPROTOCOLODIGI_PORT->sortOnFields(QStringLiteral("ID;PRAZOLIMITE"));
        // Sorting gives the new row its place among the others, so it is found again by its ID.
        // The pending list still stands on the moved protocol and can supply that number.
        MEMPROTOCOLODIGI_PORT->locate(QStringLiteral("ID"), listId(*MEMPROTOCOLODIGI));
    });
    // Has to come after the copy and the locate, because both read the pending list's current row.
    MEMPROTOCOLODIGI->deleteRecord();
    UpdateListIndicators();
}

// The mirror of AssignToCourier: the database first, then the copy, then the deletion. The courier
// comes from the courier list's current row and is handed to Unassign together with the protocol.
void TfrmDefinirLog::UnassignFromCourier()
{
    if (!MEMPROTOCOLODIGI_PORT->active() || MEMPROTOCOLODIGI_PORT->isEmpty() || !dbgPortador->hasChoice())
        return;
    ReopenIfLost();
    const int protocol = listId(*MEMPROTOCOLODIGI_PORT);
    const int courier = daRudo->PORTADOR->fieldByName(QStringLiteral("ID"))->asInteger();
    if (const auto outcome = assignment().Unassign(protocol, courier); outcome != CourierAssignment::Outcome::Moved) {
        refused(protocol, outcome, QStringLiteral("devolvido"));
        return;
    }
    withControlsDisabled(MEMPROTOCOLODIGI, [this] { MEMPROTOCOLODIGI->AppendCopy(*MEMPROTOCOLODIGI_PORT); });
    // The pending list takes its order from ApplyOrdering, not from a fixed pair of fields as the
    // courier's list does. The returned card is then located by the id read at the start.
    ApplyOrdering();
    MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), protocol);
    MEMPROTOCOLODIGI_PORT->deleteRecord();
    UpdateListIndicators();
}

// Moves the whole list shown for the present courier to courierId. It changes only the database;
// TransferToChosenCourier rereads the lists afterwards.
void TfrmDefinirLog::TransferItinerary(int courierId)
{
    QList<int> ids;
    int from = 0;
    // The loop walks the cursor of a list that is on screen, so its controls are disabled
    // meanwhile and the bookmark puts the cursor back. An empty list leaves ids empty, and the
    // method then ends without writing.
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
    // The caller has already done this once, but the search form and the question have been open
    // since, and the connection may have gone in that time.
    ReopenIfLost();
    const CourierAssignment::NotMoved notMoved = assignment().Transfer(ids, from, courierId);
    // Names only the protocols that stayed behind. The caller goes on to the new courier either
    // way, since the others may have moved.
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

// A drop does exactly what the matching button does, including the handling of a lost connection.
// Only the two crossings between the lists count; any other pair of names is ignored. The drop
// carries no protocol number, so the handlers act on the source list's current card.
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

// Lets the user pick the receiving courier, asks for confirmation, transfers and then turns the
// window to that courier. PORTADOR is the list searched here, while daRudo->PORTADOR holds the
// courier the window is showing, so the two cursors must not be confused.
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
    // The id and the user name are read before the transfer, so the steps after it don't depend on
    // where PORTADOR's cursor stands by then.
    const int courier = PORTADOR->fieldByName(QStringLiteral("ID"))->asInteger();
    const QString user = text(*PORTADOR, "USUARIO");
    TransferItinerary(courier);

    // The window moves to the chosen courier, with the protocols just moved.
    m_lookUpOpen = true;
    // The edit's text and the row of daRudo->PORTADOR must name the same courier before the lists
    // are read: SelectedCourierId takes the id from the row and looks at the text only to see
    // whether it is blank.
    edtPortador->SetText(user);
    edtPortador->RefreshLookUpDescription();
    daRudo->PORTADOR->locate(QStringLiteral("ID"), courier);
    m_lookUpOpen = false;
    RefreshLists();
}

// ---- Launchers --------------------------------------------------------------------------

void TfrmDefinirLog::btnImprimirClick()
{
    // The point (0, height) is the button's lower left corner, so the menu opens directly beneath
    // it.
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
        // Rows count from 1, so the last one is displayCount itself. The RecordScope makes each
        // row current for one pass, which is what lets listId read it. With the list closed,
        // ShowReceipts is still called, with no ids.
        for (int row = 1; row <= MEMPROTOCOLODIGI_PORT->displayCount(); ++row) {
            const orv::DataSet::RecordScope scope(MEMPROTOCOLODIGI_PORT, row);
            ids << QString::number(listId(*MEMPROTOCOLODIGI_PORT));
        }
    }
    ShowReceipts(this, text(*daRudo->PORTADOR, "NOME_COMPLETO"), ids);
}

// Joins the address of the list's current row into one line: "Rua A", "10", "Recife", "PE" and
// "50000" give "Rua A, 10-Recife, PE,50000, Brasil". Empty fields leave their separators in place.
QString TfrmDefinirLog::RouteDestination(orv::DataSet &list)
{
    return text(list, "ENDERECO") + QStringLiteral(", ") + text(list, "NUMERO") + u'-' + text(list, "CIDADE")
           + QStringLiteral(", ") + text(list, "UF") + u',' + text(list, "CEP") + QStringLiteral(", Brasil");
}

QString TfrmDefinirLog::RouteOrigin() const
{
    TdmCommon *common = TdmCommon::Instance();
    orv::DataSet *company = common ? common->DADOS_EMPRESA : nullptr;
    // The fixed text is exactly what the expression below yields when all five fields are empty,
    // so a missing company record and a blank one give the same origin.
    if (!company || !company->active() || company->isEmpty())
        return QStringLiteral(", -,,, Brasil");
    return text(*company, "ENDERECO") + QStringLiteral(", ") + text(*company, "NUMERO") + u'-' + text(*company, "CIDADE")
           + u',' + text(*company, "UF") + u',' + text(*company, "CEP") + QStringLiteral(", Brasil");
}

// Shows the route from the company to the list's current protocol. The page is released when this
// method ends, which is after ShowModal has returned.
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
