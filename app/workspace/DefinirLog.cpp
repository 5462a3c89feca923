/*
 * Runs the window that shows the open protocols nobody holds beside those of one courier. Database
 * queries on a shared transaction are the source; their rows are copied into two list datasets,
 * which the card views show and which can be sorted or filtered without another query. The first
 * showing loads everything, and later a change of courier or route, or the refresh button, reopens
 * the queries and refills the lists. The flags m_loading, m_loaded and m_lookUpOpen hold back
 * refills caused by the window's own moves of the courier row. Closing stores the ordering and
 * ends the transaction.
 */
#include "app/workspace/DefinirLog.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvText.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/FocusControlWatch.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/controls/CmSplitter.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockFloat.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/find/ClsFindForm.h"
#include "CmLib/ui/find/ClsLocateForm.h"
#include "CmLib/ui/forms/OrvFormStorage.h"
#include "app/data/DmCommon.h"
#include "app/reports/dialogs/ReportDialogs.h"
#include "app/workspace/DaRudo.h"
#include "app/workspace/ProtocolCardDelegate.h"
#include "app/workspace/ProtocolCardList.h"
#include "app/workspace/ProtocolList.h"
#include "app/workspace/ProtocolQueries.h"
#include "app/workspace/SizedPanel.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDatabase.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>

using namespace orv::ui;

// Set in DoCreate, and cleared by the destructor if it still points to the window being destroyed.
TfrmDefinirLog *frmDefinirLog = nullptr;

namespace {

// The orderings of the pending list: "Ordenar por:" item and sort keys.
struct Ordering
{
    const char16_t *item;
    // Field names separated by semicolons, the main key first; the second decides between rows
    // with equal first keys.
    const char *keys;
};

// The number in edtOrdem is the row's position plus one: 3 picks index 2, "NOME;PRAZOLIMITE". The
// digit that begins each item must therefore match its place in the table.
constexpr Ordering orderings[] = {
    {u"1 - CEP", "CEP;PRAZOLIMITE"},
    {u"2 - Protocolo No.", "ID;PRAZOLIMITE"},
    {u"3 - Razão Social/Nome", "NOME;PRAZOLIMITE"},
    {u"4 - Emissão", "EMISSAO;PRAZOLIMITE"},
    {u"5 - Prazo Limite", "PRAZOLIMITE"},
    {u"6 - Criado por", "CRIADOPOR;ID"},
};
// The ordering a value outside the table falls back to.
constexpr int fallbackOrdering = 2;
constexpr char courierListKeys[] = "ID;PRAZOLIMITE";
// Stored per user and per module: read when the workspace loads, written when it closes.
constexpr char16_t orderingParameter[] = u"VODA_DEF_ORDEM";

// Precondition: a current data module exists before a caller runs.
TClsDBDataModule &mainModule()
{
    return *TClsDBDataModule::Current();
}

QString userId()
{
    return QString::number(mainModule().CmSQLGlobals->UsuarioID);
}

QString moduleId()
{
    return QString::number(mainModule().CmSQLGlobals->ModuloID);
}

TCmLabel *addText(TCmLabel *label, const QString &caption, bool bold = false)
{
    // With automatic sizing off the label keeps the caller's rectangle, and a long caption wraps
    // inside it.
    label->SetAutoSize(false);
    label->SetCaption(caption);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The print button's picture: a printer with its sheet.
QPixmap printerGlyph()
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // Later shapes cover earlier ones, so the upper sheet comes first, then the body, then the
    // sheet coming out. With a thin pen drawRect reaches one pixel past its width: the body, 13
    // wide from column 1, ends at column 14 of the 16.
    painter.drawRect(4, 1, 7, 5);
    painter.setBrush(QColor(0xa0, 0xa0, 0xa0));
    painter.drawRect(1, 6, 13, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 10, 7, 4);
    painter.setPen(QColor(0x00, 0x80, 0x00));
    painter.drawPoint(12, 8);
    return glyph;
}

// A small square of the legend.
class LegendSquare : public QWidget
{
public:
    LegendSquare(QWidget *parent, QColor color) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
        painter.setPen(Qt::black);
        // The outline drawn by drawRect falls one pixel beyond the given width and height, so the
        // rectangle shrinks by one to keep the right and bottom edges visible: a 12 x 12 square is
        // outlined on pixels 0 to 11.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_color;
};

} // namespace

TfrmDefinirLog::TfrmDefinirLog(QWidget *owner) : TClsCustomDialog(owner)
{
    // The report dialogs are held in callable members, so their targets can be replaced after
    // construction.
    ShowReceipts = &ShowReceiptDialog;
    ShowItinerary = [](QWidget *dialogOwner, const QString &courier, orv::DataSet &list) {
        ShowItineraryDialog(dialogOwner, courier, list);
    };
}

TfrmDefinirLog::~TfrmDefinirLog()
{
    if (frmDefinirLog == this)
        frmDefinirLog = nullptr;
    // The handler set by LoadWorkspace captures this window, and daRudo may outlive it. Left in
    // place, the next move of the courier row would call into a destroyed object. daRudo may also
    // have gone first, hence the tests.
    if (daRudo && daRudo->dsPORTADOR)
        daRudo->dsPORTADOR->OnDataChange = nullptr;
}

void TfrmDefinirLog::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Definição Logística"));
    SetClientSize(912, 600);
    SetBorderIcons({biSystemMenu, biMinimize, biMaximize});

    Transaction = AddComponent<TOrvIBTransaction>(QStringLiteral("Transaction"));
    // read_committed lets a reopened query see what other stations have committed since.
    // rec_version reads the last committed version of a row that someone is changing, and nowait
    // reports a conflict at once instead of waiting. CourierAssignment copies the parameters of
    // the transaction it is given, so a change here can also alter how its writes meet a conflict.
    Transaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    PROTOCOLODIGI = AddComponent<TCmDataSet>(QStringLiteral("PROTOCOLODIGI"));
    PORTADOR = AddComponent<TCmDataSet>(QStringLiteral("PORTADOR"));
    ROTEIRO = AddComponent<TCmDataSet>(QStringLiteral("ROTEIRO"));
    IBSQL = AddComponent<TCmIBSQL>(QStringLiteral("IBSQL"));
    MEMPROTOCOLODIGI = AddComponent<TProtocolList>(QStringLiteral("MEMPROTOCOLODIGI"));
    MEMPROTOCOLODIGI_PORT = AddComponent<TProtocolList>(QStringLiteral("MEMPROTOCOLODIGI_PORT"));

    // Right to left: the courier pane and its splitter, the middle buttons, the rest.
    pnlSinc = Add<TSizedPanel>(pnArea, QStringLiteral("pnlSinc"), QRect(480, 2, 430, 560));
    pnlSinc->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlSinc, alRight);
    Splitter = Add<TCmSplitter>(pnArea, QStringLiteral("Splitter"), QRect(476, 2, 4, 560));
    ControlAlign::setAlign(Splitter, alRight);
    auto *middle = Add<TCmPanel>(pnArea, QStringLiteral("CmPanel3"), QRect(444, 2, 32, 560));
    middle->SetBevelOuter(bvNone);
    // The button column keeps its 32 pixels while the splitter shares the remaining width between
    // the two panes.
    middle->setFixedWidth(32);
    ControlAlign::setAlign(middle, alRight);
    auto *left = Add<TCmPanel>(pnArea, QStringLiteral("pnlPendente"), QRect(2, 2, 442, 560));
    left->SetBevelOuter(bvNone);
    ControlAlign::setAlign(left, alClient);

    createLeftPane(left);
    createMiddlePane(middle);
    createRightPane(pnlSinc);
    createLegend();

    btnOK->setVisible(false);
    btnAtualizar = Add<TCmButton>(pnlButtons, QStringLiteral("btnAtualizar"), QRect(0, 1, 86, 24));
    btnAtualizar->setText(QStringLiteral("&Atualizar"));
    btnAtualizar->SetFlat(true);
    btnCancel->setText(QStringLiteral("&Fechar"));
    btnCancel->SetCancel(true);
}

void TfrmDefinirLog::createLeftPane(QWidget *parent)
{
    CmPageArea = Add<TCmPageArea>(parent, QStringLiteral("CmPageArea"), QRect(0, 0, 442, 74));
    ControlAlign::setAlign(CmPageArea, alTop);
    tabProtocolo = CmPageArea->AddPage(QStringLiteral("tabProtocolo"), QStringLiteral("Selecionar protocolo"));
    tabRoteiro = CmPageArea->AddPage(QStringLiteral("tabRoteiro"), QStringLiteral("Filtrar por Roteiro"));

    edtOrdem = Add<TCmSpockEdit>(tabProtocolo, QStringLiteral("edtOrdem"), QRect(8, 20, 24, 21));
    auto *lblOrdem = Add<TCmLabel>(tabProtocolo, QStringLiteral("lblOrdem"), QRect(8, 4, 80, 13));
    lblOrdem->SetCaption(QStringLiteral("Ordenar por:"));
    lblOrdem->SetFocusControl(edtOrdem);
    auto *pnlOrdem = Add<TCmPanel>(tabProtocolo, QStringLiteral("pnlOrdem"), QRect(34, 20, 150, 21));
    pnlOrdem->SetBevelOuter(bvLowered);
    pnlOrdem->SetAlignment(taLeftJustify);
    edtOrdem->SetCmPanel(pnlOrdem);
    pnlOrdem->SetFocusControl(edtOrdem);
    ckSaida = Add<TCmCheckBox>(tabProtocolo, QStringLiteral("ckSaida"), QRect(196, 22, 56, 17));
    ckSaida->setText(QStringLiteral("Saída"));
    ckEntrada = Add<TCmCheckBox>(tabProtocolo, QStringLiteral("ckEntrada"), QRect(256, 22, 64, 17));
    ckEntrada->setText(QStringLiteral("Entrada"));
    edtProtocolo = Add<TCmSpockFloat>(tabProtocolo, QStringLiteral("edtProtocolo"), QRect(328, 20, 96, 21));
    auto *lblProtocolo = Add<TCmLabel>(tabProtocolo, QStringLiteral("lblProtocolo"), QRect(328, 4, 96, 13));
    lblProtocolo->SetCaption(QStringLiteral("Protocolo No."));
    lblProtocolo->SetFocusControl(edtProtocolo);

    edtRoteiro = Add<TCmSpockEdit>(tabRoteiro, QStringLiteral("edtRoteiro"), QRect(31, 20, 60, 21));
    auto *lblRoteiro = Add<TCmLabel>(tabRoteiro, QStringLiteral("lblRoteiro"), QRect(8, 4, 80, 13));
    lblRoteiro->SetCaption(QStringLiteral("Cód. Roteiro"));
    lblRoteiro->SetFocusControl(edtRoteiro);
    auto *btnRoteiro = Add<TCmSpeedButton>(tabRoteiro, QStringLiteral("btnRoteiro"), QRect(8, 20, 21, 21));
    auto *pnlRoteiro = Add<TCmPanel>(tabRoteiro, QStringLiteral("pnlRoteiro"), QRect(95, 20, 330, 21));
    pnlRoteiro->SetBevelOuter(bvLowered);
    pnlRoteiro->SetAlignment(taLeftJustify);
    edtRoteiro->SetCmPanel(pnlRoteiro);
    edtRoteiro->SetCmSpeedButton(btnRoteiro);
    pnlRoteiro->SetFocusControl(edtRoteiro);
    btnRoteiro->SetFocusControl(edtRoteiro);
    btnRoteiro->SetFlat(true);
    btnRoteiro->SetCmIcon(bcBlack);

    auto *heading = Add<TCmLabel>(parent, QStringLiteral("lblPendentes"), QRect(0, 74, 442, 16));
    addText(heading, QStringLiteral(" Protocolos Pendentes "), true);
    ControlAlign::setAlign(heading, alTop);
    auto *help = Add<TCmLabel>(parent, QStringLiteral("lblAjudaPendentes"), QRect(0, 90, 442, 42));
    addText(help,
            QStringLiteral("A lista abaixo mostra os protocolos PENDENTES. Selecione o protocolo que deseja enviar para o "
                           "Zaza e clique no botão ao centro da tela que aponta para a direita ou arraste o protocolo "
                           "com o mouse até a lista da direita."));
    ControlAlign::setAlign(help, alTop);
    // Starts where the stacked parts above end: 74 for the pages, 16 for the heading and 42 for
    // the help text make 132.
    dbgPendente = Add<ProtocolCardList>(parent, QStringLiteral("dbgPendente"), QRect(0, 132, 442, 428));
    ControlAlign::setAlign(dbgPendente, alClient);
}

void TfrmDefinirLog::createMiddlePane(QWidget *parent)
{
    CmButton1 = Add<TCmButton>(parent, QStringLiteral("CmButton1"), QRect(3, 200, 26, 26));
    CmButton1->setText(QStringLiteral(">"));
    CmButton1->setToolTip(QStringLiteral("Incluir protocolo na lista do portador selecionado"));
    CmButton2 = Add<TCmButton>(parent, QStringLiteral("CmButton2"), QRect(3, 232, 26, 26));
    CmButton2->setText(QStringLiteral("<"));
    CmButton2->setToolTip(QStringLiteral("Excluir protocolo da lista do portador selecionado"));
    for (TCmButton *button : {CmButton1, CmButton2})
        setShowHint(button, true);
}

void TfrmDefinirLog::createRightPane(QWidget *parent)
{
    auto *top = Add<TCmPanel>(parent, QStringLiteral("pnlPortador"), QRect(0, 0, 430, 48));
    top->SetBevelOuter(bvNone);
    ControlAlign::setAlign(top, alTop);
    auto *lblPortador = Add<TCmLabel>(top, QStringLiteral("lblPortador"), QRect(8, 4, 120, 13));
    lblPortador->SetCaption(QStringLiteral("Selecione o Portador"));
    auto *btnPortador = Add<TCmSpeedButton>(top, QStringLiteral("btnPortador"), QRect(8, 20, 21, 21));
    btnPortador->setToolTip(QStringLiteral("Alterar Portador"));
    setShowHint(btnPortador, true);
    btnPortador->SetFlat(true);
    btnPortador->SetCmIcon(bcBlack);
    edtPortador = Add<TCmSpockEdit>(top, QStringLiteral("edtPortador"), QRect(31, 20, 90, 21));
    lblPortador->SetFocusControl(edtPortador);
    auto *pnlPortador = Add<TCmPanel>(top, QStringLiteral("pnlNomePortador"), QRect(125, 20, 170, 21));
    pnlPortador->SetBevelOuter(bvLowered);
    pnlPortador->SetAlignment(taLeftJustify);
    edtPortador->SetCmPanel(pnlPortador);
    edtPortador->SetCmSpeedButton(btnPortador);
    pnlPortador->SetFocusControl(edtPortador);
    btnPortador->SetFocusControl(edtPortador);
    btnImprimir = Add<TCmButton>(top, QStringLiteral("btnImprimir"), QRect(300, 19, 28, 24));
    btnImprimir->SetGlyph(printerGlyph());
    btnImprimir->setToolTip(QStringLiteral("Imprimir Itinerário deste Portador"));
    setShowHint(btnImprimir, true);
    CmButton3 = Add<TCmButton>(top, QStringLiteral("CmButton3"), QRect(332, 19, 94, 24));
    CmButton3->setText(QStringLiteral("Transferência..."));
    CmPopupReport = new QMenu(this);
    CmPopupReport->setObjectName(QStringLiteral("CmPopupReport"));
    RelaoItinerriodoPortador1 = CmPopupReport->addAction(QStringLiteral("Relação Itinerário do Portador..."));
    EmissodosProtocolosdoPortador1 = CmPopupReport->addAction(QStringLiteral("Emissão dos Protocolos do Portador..."));

    auto *heading = Add<TCmLabel>(parent, QStringLiteral("lblSincronizacao"), QRect(0, 48, 430, 16));
    addText(heading, QStringLiteral(" Protocolos Para Sincronização com Zaza"), true);
    ControlAlign::setAlign(heading, alTop);
    auto *help = Add<TCmLabel>(parent, QStringLiteral("lblAjudaSincronizacao"), QRect(0, 64, 430, 30));
    addText(help,
            QStringLiteral("Os protocolos da lista abaixo serão enviados para o Zaza do portador selecionado na próxima "
                           "sincronização."));
    ControlAlign::setAlign(help, alTop);
    // The same stacking as on the left: 48 + 16 + 30 = 94.
    dbgPortador = Add<ProtocolCardList>(parent, QStringLiteral("dbgPortador"), QRect(0, 94, 430, 466));
    ControlAlign::setAlign(dbgPortador, alClient);
}

void TfrmDefinirLog::createLegend()
{
    auto *legend = Add<TCmLabel>(pnlBottom, QStringLiteral("lblLegenda"), QRect(8, 6, 50, 13));
    legend->SetCaption(QStringLiteral("Legenda:"));
    // The colours DeadlineColor returns; change them together. Each caption starts 16 pixels after
    // its square and is 100 wide, so the first entry ends at 64 + 16 + 100 = 180, where the second
    // begins.
    const std::tuple<QColor, const char16_t *, int> items[] = {
        {QColor(Qt::green), u"Dentro do Prazo", 64},
        {QColor(Qt::red), u"Fora do Prazo", 180},
    };
    for (const auto &[color, caption, x] : items) {
        // The squares and labels are owned by their Qt parent, so no pointer to them is kept.
        auto *square = new LegendSquare(pnlBottom, color);
        square->setGeometry(x, 6, 12, 12);
        auto *label = new TCmLabel(pnlBottom);
        label->setGeometry(x + 16, 6, 100, 13);
        label->SetCaption(QString::fromUtf16(caption));
    }
}

void TfrmDefinirLog::BindData()
{
    // The window's own transaction: its datasets, daRudo's and the company row load on it.
    for (orv::IBDataSet *dataSet : {static_cast<orv::IBDataSet *>(PROTOCOLODIGI), static_cast<orv::IBDataSet *>(PORTADOR),
                                    static_cast<orv::IBDataSet *>(ROTEIRO)})
        dataSet->setTransaction(Transaction);
    IBSQL->setTransaction(Transaction);
    // Sets the text only; LoadWorkspace runs it and keeps the answer in m_serverDate.
    IBSQL->setSql(ProtocolQueries::ServerDateSelect());

    PROTOCOLODIGI->SetTableName(QStringLiteral("PROTOCOLODIGI"));
    PROTOCOLODIGI->setSelectSQL(ProtocolQueries::CourierProtocolsSelect());
    // Calculated fields are not columns of the query: PROTOCOLODIGICalcFields fills them for each
    // row. fillCourierList later names calcUSUARIO as the source of the person shown on the cards.
    PROTOCOLODIGI->addField(QStringLiteral("calcUSUARIO"), orv::FieldType::String, 30, orv::FieldKind::Calculated);
    PROTOCOLODIGI->addField(QStringLiteral("calcENTREGA_RETIRADA"), orv::FieldType::String, 30, orv::FieldKind::Calculated);
    PROTOCOLODIGI->OnCalcFields = [this](orv::DataSet *dataSet) { PROTOCOLODIGICalcFields(dataSet); };

    PORTADOR->SetTableName(QStringLiteral("USUARIO"));
    PORTADOR->SetUniqueKeys({QStringLiteral("USUARIO")});
    PORTADOR->setSelectSQL(ProtocolQueries::CourierSelect());
    PORTADOR->OnFilterRecord = [this](orv::DataSet *dataSet, bool &accept) { PORTADORFilterRecord(dataSet, accept); };
    PORTADOR->setFiltered(true);
    PORTADOR->AfterOpen = [](orv::DataSet *dataSet) {
        ProtocolQueries::LabelFields(dataSet, ProtocolQueries::CourierLabels);
    };

    ROTEIRO->SetTableName(QStringLiteral("ROTEIRO"));
    ROTEIRO->setSelectSQL(ProtocolQueries::RouteSelect());
    ROTEIRO->AfterOpen = [](orv::DataSet *dataSet) { ProtocolQueries::LabelFields(dataSet, ProtocolQueries::RouteLabels); };

    bindLists();
    bindEdits();

    connect(btnAtualizar, &QAbstractButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { close(); });
    connect(CmButton1, &QAbstractButton::clicked, this, [this] { CmButton1Click(); });
    connect(CmButton2, &QAbstractButton::clicked, this, [this] { CmButton2Click(); });
    connect(CmButton3, &QAbstractButton::clicked, this, [this] { CmButton3Click(); });
    connect(btnImprimir, &QAbstractButton::clicked, this, [this] { btnImprimirClick(); });
    connect(RelaoItinerriodoPortador1, &QAction::triggered, this, [this] { RelaoItinerriodoPortador1Click(); });
    connect(EmissodosProtocolosdoPortador1, &QAction::triggered, this, [this] { EmissodosProtocolosdoPortador1Click(); });
}

void TfrmDefinirLog::bindLists()
{
    MEMPROTOCOLODIGI->OnFilterRecord = [this](orv::DataSet *dataSet, bool &accept) {
        MEMPROTOCOLODIGIFilterRecord(dataSet, accept);
    };
    // The filter stays on while the window lives. What it accepts depends on the two check boxes,
    // whose handlers switch it off and on to have it applied again.
    MEMPROTOCOLODIGI->setFiltered(true);
    dbgPendente->setDataSet(MEMPROTOCOLODIGI);
    dbgPortador->setDataSet(MEMPROTOCOLODIGI_PORT);
    for (ProtocolCardList *list : {dbgPendente, dbgPortador}) {
        // A callback instead of fixed colours, because the result depends on m_serverDate, which
        // is not known until LoadWorkspace has run.
        list->delegate()->StripColor = [this](const QDate &deadline) { return DeadlineColor(deadline); };
        // Both lists share one handler; the captured pointer tells it which of them received the
        // card.
        connect(list, &ProtocolCardList::cardDropped, this,
                [this, list](const QString &sourceName) { cardDropped(list, sourceName); });
    }
    connect(dbgPendente, &ProtocolCardList::routeImageClicked, this, [this] { imgGooglePendenteClick(); });
    connect(dbgPortador, &ProtocolCardList::routeImageClicked, this, [this] { imgGooglePortadorClick(); });
}

void TfrmDefinirLog::bindEdits()
{
    edtOrdem->SetEditKind(ekList);
    QStringList items;
    for (const Ordering &ordering : orderings)
        items << QString::fromUtf16(ordering.item);
    edtOrdem->SpockList()->SetItems(items);
    // ApplyOrdering converts the edit's text to a number, so the text has to be the part before
    // this separator, "1" and not "1 - CEP".
    edtOrdem->SpockList()->SetSeparator(QStringLiteral(" - "));
    edtOrdem->OnChange = [this](QObject *) { edtOrdemChange(); };

    // Both start checked because the filter hides a kind whose box is clear; with both clear the
    // pending list would be empty.
    ckSaida->SetChecked(true);
    ckEntrada->SetChecked(true);
    connect(ckSaida, &QAbstractButton::clicked, this, [this] { ckSaidaClick(); });
    connect(ckEntrada, &QAbstractButton::clicked, this, [this] { ckEntradaClick(); });

    edtProtocolo->SetDecimalPlaces(0);
    edtProtocolo->SetUseSeparator(false);
    // Nine digits at most keep the number within an int: 999999999 is below 2147483647, so the
    // conversion in edtProtocoloSearch cannot overflow.
    edtProtocolo->SetMaxLength(9);
    edtProtocolo->setToolTip(QStringLiteral("Digite o No. do Protocolo e pressione ENTER para encontrar"));
    setShowHint(edtProtocolo, true);
    // Two events of the watch start the same search, and m_searched keeps a number already found
    // from being searched again by the second.
    m_protocoloWatch = std::make_unique<FocusControlWatch>(FocusControlWatch::Handlers{
        [this] { edtProtocoloSearch(); }, [this] { edtProtocoloSearch(); }, {}, {}, {}});
    m_protocoloWatch->setControl(edtProtocolo);

    edtRoteiro->SetEditKind(ekLookup);
    edtRoteiro->SetLookUpDataSet(ROTEIRO);
    edtRoteiro->SetLookUpKeyField(QStringLiteral("CODIGO"));
    edtRoteiro->SetLookUpShowFields(QStringLiteral("CODIGO;TITULO"));
    edtRoteiro->SetLookUpResultField(QStringLiteral("TITULO"));
    edtRoteiro->SetLookUpCaption(QStringLiteral("Escolha o Roteiro"));
    // The route filter is driven from three places: this handler applies a code that was found,
    // OnChange drops the filter when the text becomes blank, and the exit handler below clears a
    // code that matches no route.
    edtRoteiro->OnChangeLookUp = [this](QObject *, bool founded) { edtRoteiroChangeLookUp(founded); };
    edtRoteiro->OnChange = [this](QObject *) { edtRoteiroChange(); };
    m_roteiroWatch = std::make_unique<FocusControlWatch>(
        FocusControlWatch::Handlers{{}, [this] { edtRoteiroExit(); }, {}, {}, {}});
    m_roteiroWatch->setControl(edtRoteiro);
    connect(CmPageArea, &QTabWidget::currentChanged, this, [this](int index) {
        if (CmPageArea->widget(index) == tabProtocolo)
            tabProtocoloShow();
    });

    edtPortador->SetEditKind(ekLookup);
    edtPortador->SetReadOnly(true);
    // The edit looks up in daRudo's set and not in this window's PORTADOR: the current row there
    // is the courier shown, and PROTOCOLODIGI follows it through dsPORTADOR.
    if (daRudo)
        edtPortador->SetLookUpDataSet(daRudo->PORTADOR);
    edtPortador->SetLookUpKeyField(QStringLiteral("USUARIO"));
    edtPortador->SetLookUpShowFields(QStringLiteral("USUARIO;NOME_COMPLETO;EMAIL"));
    edtPortador->SetLookUpResultField(QStringLiteral("NOME_COMPLETO"));
    edtPortador->SetLookUpCaption(QStringLiteral("Pesquisa Portador"));
    edtPortador->OnCtrlEnter = [this](QObject *) { edtPortadorCtrlEnter(); };
    edtPortador->OnCloseDialog = [this](QObject *) { edtPortadorCloseDialog(); };
}

void TfrmDefinirLog::DoCreate()
{
    TClsCustomDialog::DoCreate();
    // The splitter changes this width, so it is the property kept for the next time.
    FormStorage()->SetStoredProps({QStringLiteral("pnlSinc.Width")});
    FormStorage()->SetActive(true);
    m_searched.clear();
    CmPageArea->LookUpFormClass = FindFormClass<TClsLocateForm>();
    CmPageArea->LookUpFunction = &TClsFindForm::Execute;
    for (TCmSpockCustom *edit : {static_cast<TCmSpockCustom *>(edtRoteiro), static_cast<TCmSpockCustom *>(edtPortador)}) {
        edit->LookUpFormClass = FindFormClass<TClsLocateForm>();
        edit->LookUpFunction = &TClsFindForm::Execute;
    }
    frmDefinirLog = this;
}

void TfrmDefinirLog::DoShow()
{
    ArrowNavigation = false;
    TClsCustomDialog::DoShow();
    // Showing a loaded window again keeps its lists and position. CloseWorkspace clears the flag,
    // so a showing after a close loads afresh.
    if (m_loaded)
        return;
    LoadWorkspace();
    FillLists();
}

void TfrmDefinirLog::closeEvent(QCloseEvent *event)
{
    // CloseWorkspace clears m_loaded, so a repeated close event does not close the data twice.
    if (m_loaded)
        CloseWorkspace();
    TClsCustomDialog::closeEvent(event);
}

// ---- Loading and closing ----------------------------------------------------------------

void TfrmDefinirLog::LoadWorkspace()
{
    m_loading = true;
    // The guard clears the flag on every way out, also when opening a dataset throws.
    const auto done = qScopeGuard([this] { m_loading = false; });

    bool isNumber = false;
    int ordering = mainModule().GetUserParam(QString::fromUtf16(orderingParameter), userId(), moduleId()).toInt(&isNumber);
    // A stored "4" selects item 4, and a missing or non-numeric value selects 1. A number outside
    // the table, such as 9, is put in the edit as it is and corrected when ApplyOrdering runs.
    edtOrdem->SetText(QString::number(isNumber ? ordering : 1));

    openData();

    // The logged user, when a courier, is the one shown.
    const int user = mainModule().CmSQLGlobals->UsuarioID;
    // When the user is not among the couriers, the edit is left as it is.
    if (daRudo->PORTADOR->locate(QStringLiteral("ID"), user)) {
        edtPortador->SetText(daRudo->PORTADOR->fieldByName(QStringLiteral("USUARIO"))->asString());
        edtPortador->RefreshLookUpDescription();
    }
    PROTOCOLODIGI->setDataSource(daRudo->dsPORTADOR);
    // Attached after the row has been found, so the opening and the search above do not set off a
    // refill. DoShow fills the lists once afterwards.
    daRudo->dsPORTADOR->OnDataChange = [this](orv::DataSource *, orv::Field *) { dsPORTADORDataChange(); };

    IBSQL->execQuery();
    // Deadlines are judged against this date and not the workstation's clock. It is read once per
    // load and kept until the next.
    m_serverDate = IBSQL->value(QStringLiteral("DATA_SERVER")).toDate();
    IBSQL->close();
    // Set last: if a step above throws, the window counts as not loaded and the next showing tries
    // again.
    m_loaded = true;
}

// Opens the window's data from any state, for the first load and for ReopenIfLost alike, which is
// why each dataset is closed before it is opened. PROTOCOLODIGI is left closed and unbound for the
// caller.
void TfrmDefinirLog::openData()
{
    if (!Transaction->inTransaction())
        Transaction->startTransaction();
    TCmDataSet *company = TdmCommon::Instance() ? TdmCommon::Instance()->DADOS_EMPRESA : nullptr;
    // The courier's protocols follow the courier row: bound to it once the row is found, they
    // open once, when the lists fill, instead of again at every move of the courier list.
    PROTOCOLODIGI->close();
    PROTOCOLODIGI->setDataSource(nullptr);
    PROTOCOLODIGI->setTransaction(Transaction);
    for (TCmDataSet *dataSet : {ROTEIRO, PORTADOR, company, daRudo->PROTOCOLODIGI, daRudo->PORTADOR}) {
        if (!dataSet)
            continue;
        dataSet->close();
        // The company row and daRudo's sets belong to other modules, so they are put on this
        // window's transaction at each opening and not just once.
        dataSet->setTransaction(Transaction);
        dataSet->open();
    }
}

void TfrmDefinirLog::ReopenIfLost()
{
    // A loaded window whose transaction is no longer active has lost its data, for instance with
    // the connection. In the usual case the transaction is still running and nothing happens.
    if (!m_loaded || Transaction->inTransaction())
        return;
    // Here OnDataChange is already attached. Without the flag, reopening and searching the courier
    // set would call RefreshLists again in the middle of this one.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    openData();
    // The edit still holds the courier's code although the dataset was reopened, so it serves to
    // find the same row again.
    const QString courier = edtPortador->Text().trimmed();
    if (!courier.isEmpty())
        daRudo->PORTADOR->locate(QStringLiteral("USUARIO"), courier);
    PROTOCOLODIGI->setDataSource(daRudo->dsPORTADOR);
}

void TfrmDefinirLog::CloseWorkspace()
{
    // Cleared before the datasets close, so that a courier notification during the closing refills
    // nothing.
    m_loaded = false;
    daRudo->dsPORTADOR->OnDataChange = nullptr;
    // Stores the text of the edit, which is the ordering's number, for the next load.
    mainModule().SetUserParam(QString::fromUtf16(orderingParameter), edtOrdem->Text(), userId(), moduleId());
    TCmDataSet *company = TdmCommon::Instance() ? TdmCommon::Instance()->DADOS_EMPRESA : nullptr;
    // Closed before the transaction ends, because their open queries run on it.
    for (TCmDataSet *dataSet : {PORTADOR, ROTEIRO, company, daRudo->PORTADOR, PROTOCOLODIGI, daRudo->PROTOCOLODIGI})
        if (dataSet)
            dataSet->close();
    // The commit ends a transaction used for reading; the assignments are written in transactions
    // of their own.
    if (Transaction->inTransaction())
        Transaction->commit();
    MEMPROTOCOLODIGI->close();
    MEMPROTOCOLODIGI_PORT->close();
}

// ---- The lists --------------------------------------------------------------------------

void TfrmDefinirLog::withControlsDisabled(orv::DataSet *list, const std::function<void()> &work)
{
    list->disableControls();
    // Enables the controls again even when the work throws; otherwise the cards would stay frozen.
    const auto enable = qScopeGuard([list] { list->enableControls(); });
    work();
}

void TfrmDefinirLog::FillLists()
{
    fillPendingList();
    fillCourierList();
}

void TfrmDefinirLog::fillPendingList()
{
    withControlsDisabled(MEMPROTOCOLODIGI, [this] {
        // Closing and reopening empties the list, so the rows appended next do not pile up on the
        // old ones.
        MEMPROTOCOLODIGI->close();
        MEMPROTOCOLODIGI->open();
        // Copies the rows of daRudo's set, which must be open. The second argument names the
        // calculated field that gives the person shown: here who created the protocol.
        MEMPROTOCOLODIGI->AppendProtocols(*daRudo->PROTOCOLODIGI, QStringLiteral("calcCRIADOPOR"));
        ++m_pendingFills;
    });
    // Outside the block above, because ApplyOrdering disables and enables the controls itself.
    ApplyOrdering();
}

void TfrmDefinirLog::fillCourierList()
{
    withControlsDisabled(MEMPROTOCOLODIGI_PORT, [this] {
        MEMPROTOCOLODIGI_PORT->close();
        MEMPROTOCOLODIGI_PORT->open();
        // The query depends on the courier row, so it is run again to get the protocols of the
        // courier now current.
        PROTOCOLODIGI->close();
        PROTOCOLODIGI->open();
        MEMPROTOCOLODIGI_PORT->AppendProtocols(*PROTOCOLODIGI, QStringLiteral("calcUSUARIO"));
        MEMPROTOCOLODIGI_PORT->sortOnFields(QLatin1StringView(courierListKeys));
        ++m_courierFills;
    });
    // FillLists fills the pending list first, so at this point both lists have their new rows and
    // one call serves both.
    UpdateListIndicators();
}

void TfrmDefinirLog::ApplyOrdering()
{
    // LoadWorkspace sets the edit's text before the list is open, and the change handler may
    // arrive here with nothing to sort.
    if (!MEMPROTOCOLODIGI->active())
        return;
    withControlsDisabled(MEMPROTOCOLODIGI, [this] {
        // Remembers the current protocol by its ID, since sorting moves rows to other positions; 0
        // stands for an empty list.
        const int current = MEMPROTOCOLODIGI->isEmpty() ? 0 : MEMPROTOCOLODIGI->fieldByName(QStringLiteral("ID"))->asInteger();
        bool isNumber = false;
        int k = edtOrdem->Text().trimmed().toInt(&isNumber);
        if (!isNumber)
            k = 1;
        // A number outside the table falls back and is corrected in the edit: 0 or 7 becomes 2.
        // Text that is no number was already taken as 1 and stays as typed. If SetText raises
        // OnChange, the nested call finds 2, which is valid, and does not come back here.
        if (k < 1 || k > int(std::size(orderings))) {
            edtOrdem->SetText(QString::number(fallbackOrdering));
            k = fallbackOrdering;
        }
        MEMPROTOCOLODIGI->sortOnFields(QLatin1StringView(orderings[k - 1].keys));
        // Returns to the remembered protocol, or to the first row when there was none or it cannot
        // be found.
        if (current == 0 || !MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), current))
            MEMPROTOCOLODIGI->first();
    });
}

void TfrmDefinirLog::RefreshLists()
{
    ReopenIfLost();
    // Reopens with the select that reopenPending last set, so a route filter stays in force
    // through a refresh.
    daRudo->PROTOCOLODIGI->close();
    daRudo->PROTOCOLODIGI->open();
    PROTOCOLODIGI->close();
    PROTOCOLODIGI->open();
    FillLists();
}

// Refills the lists and then chooses the same protocols again by ID, because the refill replaces
// the rows. If protocol 120 was chosen among the pending ones and has since gone to a courier, the
// search fails and the choice is cleared, so no other card is left chosen in its place.
void TfrmDefinirLog::refreshKeepingChoices()
{
    const auto chosen = [](ProtocolCardList *list) {
        // 0 means that no card was chosen.
        return list->hasChoice() ? list->dataSet()->fieldByName(QStringLiteral("ID"))->asInteger() : 0;
    };
    const int pending = chosen(dbgPendente);
    const int courier = chosen(dbgPortador);
    RefreshLists();
    for (const auto &[list, id] : {std::pair{dbgPendente, pending}, std::pair{dbgPortador, courier}})
        if (id == 0 || !list->dataSet()->locate(QStringLiteral("ID"), id))
            list->clearChoice();
}

void TfrmDefinirLog::UpdateListIndicators()
{
    for (ProtocolCardList *list : {dbgPendente, dbgPortador}) {
        const bool hasRows = list->dataSet()->active() && !list->dataSet()->isEmpty();
        // An empty list gets the window's background as its selection colour, so no dark card is
        // painted where there is no protocol.
        list->delegate()->SelectedColor = toQColor(hasRows ? clNavy : clWindow);
        // Setting the delegate's colour does not repaint the view, so a repaint is requested.
        list->view()->viewport()->update();
    }
}

QColor TfrmDefinirLog::DeadlineColor(const QDate &deadline) const
{
    // The deadline must be later than the server's date: on the 10th, a protocol due on the 11th
    // is green and one due on the 10th is red. A missing deadline is red too.
    return deadline.isValid() && deadline > m_serverDate ? QColor(Qt::green) : QColor(Qt::red);
}

QString TfrmDefinirLog::BuildPendingSQL(int routeId)
{
    return ProtocolQueries::PendingSelect(routeId);
}

void TfrmDefinirLog::PROTOCOLODIGICalcFields(orv::DataSet *dataSet)
{
    dataSet->fieldByName(QStringLiteral("calcUSUARIO"))
        ->setAsString(dataSet->fieldByName(QStringLiteral("PRIMEIRO_NOME"))->asString() + u' '
                      + dataSet->fieldByName(QStringLiteral("ULTIMO_NOME"))->asString());
    dataSet->fieldByName(QStringLiteral("calcENTREGA_RETIRADA"))
        ->setAsString(TProtocolList::EntregaRetirada(dataSet->fieldByName(QStringLiteral("RETIRADA"))->asString()));
}

void TfrmDefinirLog::PORTADORFilterRecord(orv::DataSet *dataSet, bool &accept)
{
    const orv::DataSet *selected = daRudo->PORTADOR;
    // Hides the courier shown, leaving the others to choose from. While daRudo's set is closed or
    // empty there is no one to leave out, and every row passes.
    accept = !selected->active() || selected->isEmpty()
             || dataSet->fieldByName(QStringLiteral("USUARIO"))->asString()
                    != selected->fieldByName(QStringLiteral("USUARIO"))->asString();
}

// ---- Ordering, filters and search -------------------------------------------------------

void TfrmDefinirLog::edtOrdemChange()
{
    ApplyOrdering();
}

void TfrmDefinirLog::btnAtualizarClick()
{
    guarded([this] { RefreshLists(); });
}

void TfrmDefinirLog::MEMPROTOCOLODIGIFilterRecord(orv::DataSet *dataSet, bool &accept)
{
    const QString kind = dataSet->fieldByName(QStringLiteral("ENTREGA_RETIRADA"))->asString();
    // A row passes when its kind's box is checked. Text that matches neither kind is hidden
    // whatever the boxes say.
    accept = (ckSaida->isChecked() && kind == TProtocolList::Saida())
             || (ckEntrada->isChecked() && kind == TProtocolList::Entrada());
}

// Keeps at least one box checked. With both on, clearing Saída leaves Entrada; with Saída alone,
// clearing it turns Entrada on, so the click switches from one kind to the other.
void TfrmDefinirLog::ckSaidaClick()
{
    ckEntrada->SetChecked(ckEntrada->isChecked() || !ckSaida->isChecked());
    // The rows are the same but the filter's answer changed; switching it off and on makes the
    // list ask again.
    MEMPROTOCOLODIGI->setFiltered(false);
    MEMPROTOCOLODIGI->setFiltered(true);
    MEMPROTOCOLODIGI->first();
}

// The mirror of ckSaidaClick, with the boxes exchanged.
void TfrmDefinirLog::ckEntradaClick()
{
    ckSaida->SetChecked(ckSaida->isChecked() || !ckEntrada->isChecked());
    MEMPROTOCOLODIGI->setFiltered(false);
    MEMPROTOCOLODIGI->setFiltered(true);
    MEMPROTOCOLODIGI->first();
}

// Changes the route filter of the pending query and refills both lists. A routeId of 0 means no
// route. The dataset is closed first, because its SQL is replaced.
void TfrmDefinirLog::reopenPending(int routeId)
{
    orv::IBDataSet *pending = daRudo->PROTOCOLODIGI;
    pending->close();
    pending->setSelectSQL(BuildPendingSQL(routeId));
    // The parameter is given for a real route; without one the query opens with no value set, as
    // at the first load.
    if (routeId > 0)
        pending->setParam(QStringLiteral("ROTEIROID"), routeId);
    pending->open();
    FillLists();
}

void TfrmDefinirLog::edtRoteiroChangeLookUp(bool founded)
{
    // m_route is the code whose filter is in force, so the same code reported again does not run
    // the query again.
    if (!founded || edtRoteiro->Text() == m_route)
        return;
    m_route = edtRoteiro->Text();
    if (m_route.isEmpty())
        return;
    // The route the edit describes, read in place: the lookup does not move ROTEIRO.
    int routeId = 0;
    if (const int recNo = edtRoteiro->LookUpRecNo(); recNo > 0) {
        // The scope visits the described row just for this reading, so the dataset's own position
        // is not changed.
        const orv::DataSet::RecordScope scope(ROTEIRO, recNo);
        routeId = ROTEIRO->fieldByName(QStringLiteral("ID"))->asInteger();
    }
    reopenPending(routeId);
}

void TfrmDefinirLog::edtRoteiroChange()
{
    // Acts when the text has become blank while a route is in force. A code still being typed
    // leaves the present filter alone until the lookup finds it.
    if (!edtRoteiro->Text().trimmed().isEmpty() || m_route.isEmpty())
        return;
    // Cleared before SetText: if that raises OnChange, the nested call finds no route in force and
    // returns, so the query runs once.
    m_route.clear();
    edtRoteiro->SetText(QString());
    edtRoteiro->RefreshLookUpDescription();
    reopenPending(0);
}

void TfrmDefinirLog::edtRoteiroExit()
{
    // A code that is no route clears the edit, and with it any filter.
    if (!edtRoteiro->Text().isEmpty() && edtRoteiro->LookUpRecNo() == 0)
        edtRoteiro->SetText(QString());
    // SetText above may already have called edtRoteiroChange through OnChange. In that case
    // m_route is empty and the lists are not loaded a second time; if not, the filter is dropped
    // here.
    if (edtRoteiro->Text().isEmpty() && !m_route.isEmpty())
        edtRoteiroChange();
}

// Going back to the protocol page drops the route filter, so the list there is not limited by a
// field on the hidden page. Without a route in force, changing pages costs no query.
void TfrmDefinirLog::tabProtocoloShow()
{
    if (m_route.isEmpty())
        return;
    // Forgotten first, as in edtRoteiroChange, so that clearing the edit does not reopen the query
    // as well.
    m_route.clear();
    edtRoteiro->SetText(QString());
    edtRoteiro->RefreshLookUpDescription();
    reopenPending(0);
}

void TfrmDefinirLog::edtProtocoloSearch()
{
    const QString typed = edtProtocolo->Text();
    if (typed == m_searched)
        return;
    // Characters other than digits are ignored, so "1.234" looks for 1234; blank text gives 0.
    const int id = OrvOnlyDigits(typed).toInt();
    if (!MEMPROTOCOLODIGI->active() || !MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), id))
        return;
    // Remembered when the protocol was found and not before, so a number that is missing now is
    // tried again at the next event, for example after a refresh.
    m_searched = typed;
    // The search may run as the focus leaves the edit, so the focus is brought back for the next
    // number.
    edtProtocolo->setFocus();
}

// ---- The courier ------------------------------------------------------------------------

void TfrmDefinirLog::dsPORTADORDataChange()
{
    // The courier row also moves while the lookup dialog is open and while the window loads,
    // reopens or closes its data; those moves must not refill the lists. ReopenIfLost, called by
    // RefreshLists, sets m_loading, so its own moves do not lead back here.
    if (m_lookUpOpen || m_loading || !m_loaded)
        return;
    RefreshLists();
}

void TfrmDefinirLog::edtPortadorCtrlEnter()
{
    // From here until edtPortadorCloseDialog, browsing the couriers causes no query per row.
    m_lookUpOpen = true;
}

void TfrmDefinirLog::edtPortadorCloseDialog()
{
    // Cleared before the refresh, so the flag does not stay set if that fails. The one refresh
    // then loads the courier on whom the dialog ended, in place of those skipped meanwhile.
    m_lookUpOpen = false;
    guarded([this] { RefreshLists(); });
}
