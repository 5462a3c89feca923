/*
 * Lists the user-log rows of one window, or of one record of it, in a modal dialog. CreateLayout
 * makes the dataset, the data source and the panel list; BindData then declares the fields and
 * links the three. Each showing runs FormShow, which builds the query from FormName and TableID
 * and opens the dataset, so both must be set before the dialog shows; hiding closes the dataset.
 * Two calculated fields prepare the full name and the log text with its token for the panels.
 */
#include "CmLib/ui/monitor/ClsLogHistory.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/forms/OrvFormStorage.h"
#include "CmLib/ui/monitor/LogHistoryText.h"
#include "CmLib/ui/monitor/LogPanelList.h"
#include "platform/db/Field.h"

#include <memory>

using namespace orv::ui;
using orv::FieldKind;
using orv::FieldType;
using orv::monitor::LogHistoryText;

namespace {

// The arguments BindData passes to addField for one field; size matters for the String fields, the
// others carry 0.
struct LogField
{
    const char *name;
    FieldType type;
    int size;
    FieldKind kind;
};

// The dataset's fields as the layout lists them.
constexpr LogField logFields[] = {
    {"ID", FieldType::Integer, 0, FieldKind::Data},
    {"USUARIOID", FieldType::Integer, 0, FieldKind::Data},
    {"MODULOID", FieldType::Integer, 0, FieldKind::Data},
    {"DATA", FieldType::Date, 0, FieldKind::Data},
    {"HORA", FieldType::Time, 0, FieldKind::Data},
    {"TABLEID", FieldType::Integer, 0, FieldKind::Data},
    {"FORMNAME", FieldType::String, 128, FieldKind::Data},
    {"TELA", FieldType::String, 255, FieldKind::Data},
    {"LOG", FieldType::String, 2048, FieldKind::Data},
    {"LOG_TOKEN", FieldType::String, 38, FieldKind::Data},
    {"PRIMEIRO_NOME", FieldType::String, 20, FieldKind::Data},
    {"ULTIMO_NOME", FieldType::String, 20, FieldKind::Data},
    {"NOME_COMPLETO", FieldType::String, 60, FieldKind::Calculated},
    {"calcLOG", FieldType::String, 2048, FieldKind::Calculated},
};

// The panels' area: five panels and the list's frame.
constexpr int areaHeight = orv::ui::LogPanelList::VisiblePanels * orv::ui::LogPanelList::PanelHeight + 4;
// What the dialog base puts under its area: separator, buttons and status bar.
constexpr int bottomHeight = 2 + 26 + 16;

} // namespace

TClsLogHistory::TClsLogHistory(QWidget *owner) : TClsCustomDialog(owner)
{
}

TClsLogHistory::~TClsLogHistory() = default;

void TClsLogHistory::ShowHistory(const QString &formName, int tableId)
{
    // Created without an owner widget, so the unique_ptr frees the dialog on return, also when
    // ShowModal throws.
    std::unique_ptr<TClsLogHistory> dialog(TClsForm::Create<TClsLogHistory>(nullptr));
    dialog->FormName = formName;
    dialog->TableID = tableId;
    dialog->ShowModal();
}

void TClsLogHistory::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Histórico do Registro"));
    SetBorderStyle(bsSizeToolWin);
    SetClientSize(498, areaHeight + bottomHeight);
    pnArea->setGeometry(0, 0, 498, areaHeight);
    USUARIO_LOG = AddComponent<TCmDataSet>(QStringLiteral("USUARIO_LOG"));
    dsUSUARIO_LOG = AddComponent<TCmDataSource>(QStringLiteral("dsUSUARIO_LOG"));
    // Takes off again the 4 pixels areaHeight adds for the frame, so the list starts exactly
    // VisiblePanels * PanelHeight high.
    DBCtrlGrid1 = Add<LogPanelList>(pnArea, QStringLiteral("DBCtrlGrid1"), QRect(2, 2, 494, areaHeight - 4));
    ControlAlign::setAlign(DBCtrlGrid1, alClient);
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnCancel->setVisible(false);
}

void TClsLogHistory::BindData()
{
    // The fields must exist before the LOG handler below can be attached by name.
    for (const LogField &field : logFields)
        USUARIO_LOG->addField(QString::fromLatin1(field.name), field.type, field.size, field.kind);
    // Alters the display text alone: asString still returns the log with its bars, which is what
    // the calculated field formats.
    USUARIO_LOG->fieldByName(QStringLiteral("LOG"))->OnGetText = [](orv::Field *sender, QString &text, bool) {
        text = LogHistoryText::logText(sender->asString());
    };
    USUARIO_LOG->OnCalcFields = [this](orv::DataSet *) { USUARIO_LOGCalcFields(); };
    dsUSUARIO_LOG->setDataSet(USUARIO_LOG);
    // The panels take calcLOG rather than LOG, because only calcLOG has the token line.
    DBCtrlGrid1->SetFields(QStringLiteral("NOME_COMPLETO"), QStringLiteral("DATA"), QStringLiteral("HORA"),
                           QStringLiteral("calcLOG"));
    DBCtrlGrid1->SetDataSource(dsUSUARIO_LOG);
}

void TClsLogHistory::DoCreate()
{
    TClsCustomDialog::DoCreate();
    FormStorage()->SetActive(true);
}

void TClsLogHistory::DoShow()
{
    TClsCustomDialog::DoShow();
    FormShow();
}

void TClsLogHistory::DoHide()
{
    // Undoes DoShow in reverse order; the next showing runs the query afresh.
    FormClose();
    TClsCustomDialog::DoHide();
}

void TClsLogHistory::FormShow()
{
    // The left outer join keeps log rows whose USUARIOID matches no user; their name columns come
    // back null.
    QString sql = QStringLiteral("select UL.*, U.PRIMEIRO_NOME, U.ULTIMO_NOME from USUARIO_LOG UL  left outer join "
                                 "USUARIO U on ( U.ID = UL.USUARIOID )  where FORMNAME = :FORMNAME ");
    // The same test guards the parameter below, so TABLEID is set exactly when the statement
    // contains it.
    if (TableID > 0)
        sql += QStringLiteral(" and TABLEID = :TABLEID ");
    // Date and time are separate columns, so HORA orders the rows within one day.
    sql += QStringLiteral(" order by UL.DATA desc, UL.HORA desc");
    // Drops the rows of an earlier showing before the statement and its parameters are replaced.
    USUARIO_LOG->close();
    USUARIO_LOG->setSelectSQL(sql);
    USUARIO_LOG->setParam(QStringLiteral("FORMNAME"), FormName);
    if (TableID > 0)
        USUARIO_LOG->setParam(QStringLiteral("TABLEID"), TableID);
    USUARIO_LOG->open();
}

void TClsLogHistory::FormClose()
{
    USUARIO_LOG->close();
}

void TClsLogHistory::USUARIO_LOGCalcFields()
{
    const auto text = [this](const char *name) { return USUARIO_LOG->fieldByName(QString::fromLatin1(name))->asString(); };
    USUARIO_LOG->fieldByName(QStringLiteral("NOME_COMPLETO"))
        ->setAsString(LogHistoryText::fullName(text("PRIMEIRO_NOME"), text("ULTIMO_NOME")));
    USUARIO_LOG->fieldByName(QStringLiteral("calcLOG"))
        ->setAsString(LogHistoryText::historyText(text("LOG"), text("LOG_TOKEN")));
}
