/*
 * Shows the built-in release notes by loading them into an in-memory table, to which the grid and
 * the description memo are bound through one data source. CreateLayout makes the controls and the
 * table's fields, BindData wires them together, DoCreate opens the table, and DoShow empties and
 * refills it. The product boxes act only through the table's filter, so the grid, the memo and the
 * HTML copy work on the same set of notes.
 */
#include "app/windows/InfoUpdate.h"

#include "CmLib/core/data/CmMemoryData.h"
#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmDBMemo.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "app/windows/ReleaseNotes.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

using namespace orv::ui;

namespace {

// The product boxes, top to bottom: each shows the notes of one product (the caption of the
// program's own box is not the product's name).
struct ProductBox
{
    const char16_t *name;
    const char16_t *caption;
    const char16_t *product;
};

// A row is tied to its check box by index alone, so the order must match both the members array in
// CreateLayout and productBoxes(): index 3 is chkOrvProtocolo in all three. A row added here
// without a box in the members array would make CreateLayout's loop read past that array's end.
constexpr ProductBox productBoxTable[] = {
    {u"chkCastrel", u"Castrel", u"Castrel"},
    {u"chkOrvFatura", u"Orv Fatura", u"Orv Fatura"},
    {u"chkOrvDudevovodEzad", u"Orv Dudevovod Ezad", u"Orv Dudevovod Ezad"},
    {u"chkOrvProtocolo", u"Orv Protocolo Zaza", u"Orv Protocolo"},
    {u"chkOrvControleDesktop", u"Orv Controle Desktop", u"Orv Controle Desktop"},
    {u"chkTodos", u"Todos", u"Todos"},
};

// The grid's columns: field, title, width (0: the field's).
struct GridColumn
{
    const char16_t *field;
    const char16_t *title;
    int width;
};

constexpr GridColumn gridColumns[] = {
    {u"PRODUTO", u"Produto", 120},
    {u"DATA", u"Data", 68},
    {u"TIPO_ATUALIZACAO", u"Tipo Atualização", 90},
    {u"MODULO", u"Módulo", 120},
    {u"TITULO", u"Título", 220},
    {u"DESCRICAO", u" ", 400},
};

// The three channels are equal, so the value means the same grey whichever of red and blue comes
// first.
constexpr int gridRowAlternateColor = 0xEAEAEA;   // 234/234/234

QString text(const char16_t *literal)
{
    return QString::fromUtf16(literal);
}

} // namespace

TfrmInfoUpdate::TfrmInfoUpdate(QWidget *owner) : TClsCustomDialog(owner)
{
}

TfrmInfoUpdate::~TfrmInfoUpdate() = default;

void TfrmInfoUpdate::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Informações sobre atualizações"));
    SetBorderStyle(bsSizeable);
    SetBorderIcons({biSystemMenu, biMaximize});
    SetClientSize(800, 481);

    pnlTop = Add<TCmPanel>(pnArea, QStringLiteral("pnlTop"), QRect(1, 1, 798, 133));
    pnlTop->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlTop, alTop);
    TCmCheckBox **members[] = {&chkCastrel, &chkOrvFatura, &chkOrvDudevovodEzad,
                               &chkOrvProtocolo, &chkOrvControleDesktop, &chkTodos};
    for (std::size_t i = 0; i < std::size(productBoxTable); ++i) {
        // Boxes stand 20 pixels apart: the first at y = 8, the sixth at 8 + 20 * 5 = 108. That one
        // ends at 125, within the panel's height of 133, but a seventh would end at 145 and need a
        // taller panel.
        const ProductBox &box = productBoxTable[i];
        *members[i] = Add<TCmCheckBox>(pnlTop, text(box.name), QRect(12, 8 + 20 * int(i), 200, 17));
        (*members[i])->setText(text(box.caption));
        (*members[i])->SetChecked(true);
    }
    memDescricao = Add<TCmDBMemo>(pnArea, QStringLiteral("memDescricao"), QRect(549, 134, 250, 302));
    ControlAlign::setAlign(memDescricao, alRight);
    grdAtualizacao = Add<TCmDBGrid>(pnArea, QStringLiteral("grdAtualizacao"), QRect(1, 134, 548, 302));
    ControlAlign::setAlign(grdAtualizacao, alClient);

    ATUALIZACAO = AddComponent<TCmMemoryData>(QStringLiteral("ATUALIZACAO"));
    ATUALIZACAO->addField(QStringLiteral("TIPO_ATUALIZACAO"), orv::FieldType::String, 10);
    ATUALIZACAO->addField(QStringLiteral("DATA"), orv::FieldType::DateTime);
    ATUALIZACAO->addField(QStringLiteral("MODULO"), orv::FieldType::String, 40);
    ATUALIZACAO->addField(QStringLiteral("TITULO"), orv::FieldType::String, 40);
    ATUALIZACAO->addField(QStringLiteral("DESCRICAO"), orv::FieldType::Memo);
    // The longest name in productBoxTable, "Orv Controle Desktop", takes exactly these 20
    // characters. A longer product name needs a larger size here, because acceptNote compares the
    // stored text with the whole name.
    ATUALIZACAO->addField(QStringLiteral("PRODUTO"), orv::FieldType::String, 20);
    dsATUALIZACAO = AddComponent<TCmDataSource>(QStringLiteral("dsATUALIZACAO"));

    // The window only shows notes, so there is nothing to confirm and the cancel button serves as
    // the close button.
    btnOK->setVisible(false);
    btnCancel->setText(QStringLiteral("&Fechar"));
    btnCancel->SetCancel(true);
}

void TfrmInfoUpdate::BindData()
{
    dsATUALIZACAO->setDataSet(ATUALIZACAO);
    // The filter reads the boxes at the moment a record is tested; it keeps no copy of their
    // state, so a changed box has no effect until ApplyFilter runs.
    ATUALIZACAO->OnFilterRecord = [this](orv::DataSet *, bool &accept) { accept = acceptNote(); };

    grdAtualizacao->SetReadOnly(true);
    grdAtualizacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAtualizacao->SetRowAlternate(true);
    grdAtualizacao->SetRowAlternateColor(gridRowAlternateColor);
    for (const GridColumn &column : gridColumns) {
        TCmColumn *added = grdAtualizacao->Columns()->Add();
        added->SetFieldName(text(column.field));
        added->SetTitleCaption(text(column.title));
        added->SetWidth(column.width);
    }
    grdAtualizacao->SetDataSource(dsATUALIZACAO);
    AddMessageListener(grdAtualizacao->CommonProperties(), [this](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::ShiftModifier;
        // Masking with chord ignores other modifiers: Ctrl+Shift+Alt+C also matches, while Ctrl+C
        // leaves only Ctrl after the mask and does not.
        if (key->key() != Qt::Key_C || (key->modifiers() & chord) != chord)
            return false;
        CopyEntriesAsHtml();
        return true;
    });

    memDescricao->DataLink()->setReadOnly(true);
    memDescricao->SetDataSource(dsATUALIZACAO);
    memDescricao->SetDataField(QStringLiteral("DESCRICAO"));

    // Qt emits clicked for a user's click but not for setChecked, so code that changes a box has
    // to call ApplyFilter itself.
    for (TCmCheckBox *box : productBoxes())
        connect(box, &QAbstractButton::clicked, this, [this] { ApplyFilter(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { close(); });
}

std::array<TCmCheckBox *, 6> TfrmInfoUpdate::productBoxes() const
{
    return {chkCastrel, chkOrvFatura, chkOrvDudevovodEzad, chkOrvProtocolo, chkOrvControleDesktop, chkTodos};
}

void TfrmInfoUpdate::DoCreate()
{
    TClsCustomDialog::DoCreate();
    // Needs the fields added in CreateLayout, and has to precede the first DoShow, which empties
    // and fills the table without opening it.
    ATUALIZACAO->open();
}

void TfrmInfoUpdate::DoShow()
{
    // Every showing starts from an empty table, so each note is listed once.
    ATUALIZACAO->emptyTable();
    ApplyFilter();
    LoadEntries();
    // The list opens at its top, not at the last note appended.
    ATUALIZACAO->first();
    // The base's showing comes last, when the list is already filled and stands on its first note.
    TClsCustomDialog::DoShow();
}

bool TfrmInfoUpdate::acceptNote() const
{
    // Compared exactly: a note of another product is never shown.
    const QString product = ATUALIZACAO->fieldByName(QStringLiteral("PRODUTO"))->asString();
    const auto boxes = productBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked() && product == text(productBoxTable[i].product))
            return true;
    return false;
}

void TfrmInfoUpdate::ApplyFilter()
{
    // The table cannot know that a box has changed, so the filter is switched off and on again to
    // have the records tested anew.
    ATUALIZACAO->setFiltered(false);
    ATUALIZACAO->setFiltered(true);
    ATUALIZACAO->sortOnFields(QStringLiteral("DATA"), true, true);
    ATUALIZACAO->first();
}

QString TfrmInfoUpdate::KindText(int code)
{
    switch (code) {
    case ReleaseNote::Melhoria: return QStringLiteral("Melhoria");
    case ReleaseNote::Ajuste: return QStringLiteral("Ajuste");
    // An unknown code gives an empty kind instead of dropping the note; the HTML copy then shows
    // empty parentheses after the title.
    default: return {};
    }
}

void TfrmInfoUpdate::AddEntry(const QString &product, const QString &kind, const QDate &date, const QString &module,
                              const QString &title, const QString &description)
{
    ATUALIZACAO->append();
    ATUALIZACAO->fieldByName(QStringLiteral("PRODUTO"))->setAsString(product);
    ATUALIZACAO->fieldByName(QStringLiteral("TIPO_ATUALIZACAO"))->setAsString(kind);
    // Notes carry a day only. The fixed midnight makes notes of the same day equal in the sort by
    // DATA.
    ATUALIZACAO->fieldByName(QStringLiteral("DATA"))->setAsDateTime(QDateTime(date, QTime(0, 0)));
    ATUALIZACAO->fieldByName(QStringLiteral("MODULO"))->setAsString(module);
    ATUALIZACAO->fieldByName(QStringLiteral("TITULO"))->setAsString(title);
    ATUALIZACAO->fieldByName(QStringLiteral("DESCRICAO"))->setAsString(description);
    ATUALIZACAO->post();
}

void TfrmInfoUpdate::LoadEntries()
{
    for (const ReleaseNote &note : BuiltInReleaseNotes())
        AddEntry(text(note.product), KindText(note.kind), QDate(note.year, note.month, note.day), text(note.module),
                 text(note.title), text(note.description));
}

void TfrmInfoUpdate::CopyEntriesAsHtml()
{
    // The walk below moves the table's current record, which the grid and memo follow. The
    // position is saved first and the controls are cut off, so the user sees no scrolling.
    const orv::Bookmark current = ATUALIZACAO->bookmark();
    ATUALIZACAO->disableControls();
    QString html;
    for (ATUALIZACAO->first(); !ATUALIZACAO->eof(); ATUALIZACAO->next()) {
        const auto field = [this](const char *name) { return ATUALIZACAO->fieldByName(QLatin1StringView(name)); };
        // One note becomes one list item: the date in small type within brackets, the title in
        // bold, the kind in parentheses, then the description on a new line. The items get no
        // enclosing list element.
        html += QStringLiteral("<li><b>[<small>")
                + orv::formatDateTime(u"ddddd", orv::toDateTime(field("DATA")->asDateTime()))
                + QStringLiteral("</small>]<br>") + field("TITULO")->asString() + QStringLiteral("</b> ( ")
                + field("TIPO_ATUALIZACAO")->asString() + QStringLiteral(" )<br>\n") + field("DESCRICAO")->asString()
                + QStringLiteral("</li><br>\n");
    }
    // This also runs when no note is shown, in which case the clipboard's earlier content gives
    // way to an empty text.
    QApplication::clipboard()->setText(html);
    // A bookmark of 0 is taken as no position to return to. The move comes before enableControls,
    // so that the grid wakes up on the note the user had selected and not at the end of the table.
    if (current != 0 && ATUALIZACAO->bookmarkValid(current))
        ATUALIZACAO->gotoBookmark(current);
    ATUALIZACAO->enableControls();
}
