/*
 * Shows couriers in a read-only grid and opens a web page with the position of the selected one.
 * CreateLayout makes the components and BindData ties query, data source and grid together, both
 * before the first reading. Each showing starts a transaction if none is running and opens the
 * query afresh; closing the dialog ends both. While the query is open, one handler labels and
 * formats its fields and another joins date and time into the text of a calculated column. The
 * button takes the equipment number from the current row and builds the page's address from it.
 */
#include "app/workspace/LocalizacaoPortador.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvRun.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "app/main/ZazaProgram.h"
#include "app/workspace/ProtocolQueries.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDatabase.h"

#include <QtCore/QUrl>

using namespace orv::ui;

namespace {

struct GridColumn
{
    const char *field;
    const char16_t *title;  // null: the field's label
    int width;              // 0: the field's width
};

// The grid shows the columns in this order. calcULTSINC is filled by PORTADORCalcFields; the other
// names must be fields that the select returns.
constexpr GridColumn gridColumns[] = {
    {"USUARIO", nullptr, 150},
    {"PRIMEIRO_NOME", nullptr, 0},
    {"ULTIMO_NOME", nullptr, 0},
    {"calcULTSINC", u"Última sincronização", 150},
    {"PROTOCOLOS", u"Protocolo(s) no Equipamento", 0},
};

} // namespace

TfrmLocalizacaoPortador::TfrmLocalizacaoPortador(QWidget *owner) : TClsCustomDialog(owner)
{
}

TfrmLocalizacaoPortador::~TfrmLocalizacaoPortador() = default;

void TfrmLocalizacaoPortador::CreateLayout()
{
    // Has to run first: pnArea, btnOK and btnCancel, used below, come from the base dialog.
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Localização Portador"));
    SetClientSize(700, 400);
    Transaction = AddComponent<TOrvIBTransaction>(QStringLiteral("Transaction"));
    // With rec_version a read takes the last committed version of a row even while another
    // transaction is changing it, and nowait reports a conflict at once instead of waiting for the
    // other side.
    Transaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    PORTADOR = AddComponent<TCmDataSet>(QStringLiteral("PORTADOR"));
    dsPORTADOR = AddComponent<orv::DataSource>(QStringLiteral("dsPORTADOR"));
    CmButton1 = Add<TCmButton>(pnArea, QStringLiteral("CmButton1"), QRect(0, 326, 700, 30));
    CmButton1->setText(QStringLiteral("&Visualizar localização do Portador selecionado"));
    // The button keeps the bottom edge and the grid fills what remains, so resizing the dialog
    // changes the grid's height and not the button's.
    ControlAlign::setAlign(CmButton1, alBottom);
    CmDBGrid1 = Add<TCmDBGrid>(pnArea, QStringLiteral("CmDBGrid1"), QRect(0, 0, 700, 326));
    ControlAlign::setAlign(CmDBGrid1, alClient);
    btnOK->setVisible(false);
    btnCancel->setText(QStringLiteral("&Fechar"));
    btnCancel->SetCancel(true);
}

void TfrmLocalizacaoPortador::BindData()
{
    PORTADOR->SetTableName(QStringLiteral("USUARIO"));
    PORTADOR->setTransaction(Transaction);
    PORTADOR->setSelectSQL(ProtocolQueries::CourierLocationSelect());
    // Added before the query is opened, because the grid and PORTADORCalcFields look the field up
    // by name. Its 40 characters hold the joined text, which needs 10 + 1 + 8 = 19.
    PORTADOR->addField(QStringLiteral("calcULTSINC"), orv::FieldType::String, 40, orv::FieldKind::Calculated);
    PORTADOR->AfterOpen = [this](orv::DataSet *dataSet) { PORTADORAfterOpen(dataSet); };
    PORTADOR->OnCalcFields = [this](orv::DataSet *dataSet) { PORTADORCalcFields(dataSet); };
    dsPORTADOR->setDataSet(PORTADOR);

    CmDBGrid1->SetReadOnly(true);
    for (const GridColumn &column : gridColumns) {
        TCmColumn *added = CmDBGrid1->Columns()->Add();
        added->SetFieldName(QLatin1StringView(column.field));
        if (column.title)
            added->SetTitleCaption(QString::fromUtf16(column.title));
        if (column.width > 0)
            added->SetWidth(column.width);
    }
    CmDBGrid1->SetDataSource(dsPORTADOR);
    connect(CmButton1, &QAbstractButton::clicked, this, [this] { CmButton1Click(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { close(); });
}

// The transaction must be running before the query opens in it. Closing first makes open read
// again, so a second showing gets current rows.
void TfrmLocalizacaoPortador::DoShow()
{
    TClsCustomDialog::DoShow();
    if (!Transaction->inTransaction())
        Transaction->startTransaction();
    PORTADOR->close();
    PORTADOR->open();
}

// The query is closed before its transaction ends. This dialog writes nothing, so the commit only
// finishes the reading.
void TfrmLocalizacaoPortador::closeEvent(QCloseEvent *event)
{
    PORTADOR->close();
    if (Transaction->inTransaction())
        Transaction->commit();
    TClsCustomDialog::closeEvent(event);
}

void TfrmLocalizacaoPortador::PORTADORAfterOpen(orv::DataSet *dataSet)
{
    ProtocolQueries::LabelFields(dataSet, ProtocolQueries::CourierLocationLabels);
    dataSet->fieldByName(QStringLiteral("DATA"))->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    dataSet->fieldByName(QStringLiteral("HORA"))->setDisplayFormat(QStringLiteral("hh:nn:ss"));
    // Hidden from view but still needed in the select: CmButton1Click reads it to build the
    // address.
    dataSet->fieldByName(QStringLiteral("NUMERO_IMEI"))->setVisible(false);
}

// Runs for a row's calculated field and leaves out whichever part is null, though the space
// between them stays: no date and 14:07:09 give a space followed by the time. The patterns are
// Qt's, where MM is the month and mm the minutes, unlike the display formats set in
// PORTADORAfterOpen.
void TfrmLocalizacaoPortador::PORTADORCalcFields(orv::DataSet *dataSet)
{
    const orv::Field *date = dataSet->fieldByName(QStringLiteral("DATA"));
    const orv::Field *time = dataSet->fieldByName(QStringLiteral("HORA"));
    const QString dateText = date->isNull() ? QString() : date->asDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString timeText = time->isNull() ? QString() : time->asDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    dataSet->fieldByName(QStringLiteral("calcULTSINC"))->setAsString(dateText + u' ' + timeText);
}

// The number is percent-encoded so that a character with a meaning in a URL stays part of the
// value: "a&b" becomes "a%26b" and doesn't start another parameter. The encoded bytes are plain
// ASCII, so fromLatin1 loses nothing.
QString TfrmLocalizacaoPortador::PositionAddress(const QString &imei)
{
    return QStringLiteral("http://") + QString::fromUtf16(ZazaProgram::MakerSystemsServer) + QStringLiteral("/gps.php?imei=")
           + QString::fromLatin1(QUrl::toPercentEncoding(imei));
}

void TfrmLocalizacaoPortador::CmButton1Click()
{
    if (!PORTADOR->active() || PORTADOR->isEmpty())
        return;
    OrvOpenURL(PositionAddress(PORTADOR->fieldByName(QStringLiteral("NUMERO_IMEI"))->asString()));
}
