/*
 * Turns dataset reports into the next insert or edit, so the user can enter one item after
 * another. The data link calls DataSetChanged, which acts when the dataset has come to rest in
 * Browse: an empty set goes to ContinueInsert, one with rows to ContinueEdit. Both read the
 * current row again before changing state, with m_refreshing blocking reports that this reading
 * itself may cause. The buttons go through the base class's record operations, and since
 * AllowCommit_RollBack is off here, those neither commit nor roll back. The parent window, when it
 * is a TClsSpockDBForm, supplies the transaction and the identity used in the log.
 */
#include "CmLib/ui/entry/ClsNavChildDBForm.h"

#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmPopupMenu.h"
#include "CmLib/ui/entry/ClsAreaChildDataLink.h"
#include "CmLib/ui/entry/EntryMessages.h"
#include "CmLib/ui/monitor/ClsLogHistory.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDataSet.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

using namespace orv::ui;
using namespace orv::ui::entry;

namespace {

constexpr int glyphSize = 16;

// The glyph of a button of the column.
QPixmap glyph(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(glyphSize, glyphSize);
}

} // namespace

TClsNavChildDBForm::TClsNavChildDBForm(QWidget *owner)
    : TClsSpockDBForm(owner), m_link(std::make_unique<TClsAreaChildDataLink>(this))
{
    // The transaction is taken once, at construction, so the owner needs to have its own set
    // before it creates this window.
    if (TClsSpockDBForm *window = ownerWindow())
        SetActiveTransaction(window->ActiveTransaction());
}

TClsNavChildDBForm::~TClsNavChildDBForm()
{
    // Detached first, so the link cannot report to a window whose base parts are already being
    // destroyed.
    m_link->setDataSource(nullptr);
}

TClsSpockDBForm *TClsNavChildDBForm::ownerWindow() const
{
    // Null when there is no parent or the parent is another kind of widget; LogTarget and
    // LogsAsItem choose their answer by this.
    return qobject_cast<TClsSpockDBForm *>(parentWidget());
}

void TClsNavChildDBForm::CreateLayout()
{
    // The base goes first because the panels and buttons rearranged below are created there. The
    // column then fills the right edge: the bevel takes x 687 to 689 and the panel 689 to 755,
    // with buttons 40 high at y 1, 41, 81 and 121.
    TClsSpockDBForm::CreateLayout();
    SetClientSize(755, 277);
    bvlSepTool->setFixedHeight(0);
    bvlSepBottom->setFixedHeight(0);
    Tool->SetBevelOuter(bvNone);
    ControlAlign::setAlign(Tool, alClient);
    bvlVertButtons = Add<TCmBevel>(Tool, QStringLiteral("bvlVertButtons"), QRect(687, 0, 2, 261));
    bvlVertButtons->SetShape(bsLeftLine);
    ControlAlign::setAlign(bvlVertButtons, alRight);
    pnlButtons->setGeometry(689, 0, 66, 261);
    pnlButtons->SetBevelOuter(bvLowered);
    bbtOk = Add<TCmButton>(pnlButtons, QStringLiteral("bbtOk"), QRect(1, 1, 64, 40));
    bbtCancel = Add<TCmButton>(pnlButtons, QStringLiteral("bbtCancel"), QRect(1, 41, 64, 40));
    bbtOptions->setGeometry(1, 81, 64, 40);
    bbtClose->setGeometry(1, 121, 64, 40);
    pnlDelete = Add<TCmPanel>(pnlButtons, QStringLiteral("pnlDelete"), QRect(1, 220, 64, 40));
    pnlDelete->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlDelete, alBottom);
    bbtDelete = Add<TCmButton>(pnlDelete, QStringLiteral("bbtDelete"), QRect(0, 0, 64, 40));
}

void TClsNavChildDBForm::BindData()
{
    TClsSpockDBForm::BindData();
    const std::pair<TCmButton *, QStyle::StandardPixmap> column[] = {
        {bbtOk, QStyle::SP_DialogApplyButton},   {bbtCancel, QStyle::SP_DialogCancelButton},
        {bbtOptions, QStyle::SP_FileDialogDetailedView}, {bbtClose, QStyle::SP_DialogCloseButton},
        {bbtDelete, QStyle::SP_TrashIcon},
    };
    for (const auto &[button, picture] : column) {
        button->SetLayout(blGlyphTop);
        button->SetGlyph(glyph(picture));
        button->SetFlat(true);
        setShowHint(button, true);
    }
    bbtOk->setText(QStringLiteral("&Adicionar"));
    bbtCancel->setText(QStringLiteral("&Cancelar"));
    bbtDelete->setText(QStringLiteral("&Excluir"));
    // Hidden but still placed, since SetDisableSpock reads its y as the slot for the Close button.
    bbtOptions->setVisible(false);
    bbtClose->SetCancel(true);
    connect(bbtOk, &QAbstractButton::clicked, this, &TClsNavChildDBForm::bbtOkClick);
    connect(bbtCancel, &QAbstractButton::clicked, this, &TClsNavChildDBForm::bbtCancelClick);
    connect(bbtDelete, &QAbstractButton::clicked, this, &TClsNavChildDBForm::bbtDeleteClick);

    HistricodoRegistro1 = POPUP_SHORTCUT->addAction(QStringLiteral("Histórico do Registro..."));
    HistricodoRegistro1->setObjectName(QStringLiteral("HistricodoRegistro1"));
    // Qt does not fire the shortcut of a hidden action, so F6 works only while the action is made
    // visible.
    HistricodoRegistro1->setVisible(false);
    HistricodoRegistro1->setShortcut(QKeySequence(Qt::Key_F6));
    connect(HistricodoRegistro1, &QAction::triggered, this, &TClsNavChildDBForm::HistricodoRegistro1Click);
}

void TClsNavChildDBForm::AfterConstruction()
{
    TClsSpockDBForm::AfterConstruction();
    // InsertRecord returns without doing anything while DisableSpock() is false, so the continuous
    // inserting depends on this.
    SetDisableSpock(true);
    // The owner commits what its items did.
    AllowCommit_RollBack = false;
}

void TClsNavChildDBForm::SetDisableSpock(bool on)
{
    TClsSpockDBForm::SetDisableSpock(on);
    // Before CreateLayout has run there is no button to move.
    if (!bbtClose)
        return;
    // When on, Close moves up from y 121 to y 81, the place of the hidden options button, right
    // under Cancel.
    if (on)
        bbtClose->move(bbtClose->x(), bbtOptions->y());
    else
        bbtClose->move(bbtClose->x(), bbtOk->y() + (bbtClose->y() - bbtCancel->y()));
}

void TClsNavChildDBForm::SetCaptions(const QString &singular, const QString &plural, TOrvGender gender)
{
    TClsSpockDBForm::SetCaptions(singular, plural, gender);
    setHint(bbtClose, QStringLiteral("Abandonar|Sai do cadastro de ") + plural);
    setHint(bbtCancel, QStringLiteral("Cancelar|Cancela a operação"));
    // The article joins the "n" that ends the hint text: "Grava os dados n" with "o " and "item"
    // reads "Grava os dados no item", and a feminine caption gives "na".
    const QString article = gender == gnFemale ? QStringLiteral("a ") : QStringLiteral("o ");
    setHint(bbtOk, QStringLiteral("Gravar Registro|Grava os dados n") + article + singular);
    setHint(bbtDelete, QStringLiteral("Excluir Registro|Exclui ") + article + singular + QStringLiteral(" atual <Ctrl+E>"));
    CaptionSing = singular;
    CaptionPlur = plural;
}

void TClsNavChildDBForm::SetActiveDataSource(orv::DataSource *source)
{
    // The base sets the active source and hooks the dataset before the link is attached, so a
    // report from the link finds ActiveDataSet() already in place.
    TClsSpockDBForm::SetActiveDataSource(source);
    m_link->setDataSource(source);
}

// Without the early exit, leaving the key field for Cancel could raise the duplicate question, or
// post the very record the user wants to drop.
void TClsNavChildDBForm::CheckKeyField(QWidget *control, QWidget *nextControl, bool post)
{
    // The user is on the way to cancel.
    if (ActiveControl() == bbtCancel)
        return;
    TClsSpockDBForm::CheckKeyField(control, nextControl, post);
}

void TClsNavChildDBForm::DataSetChanged()
{
    const orv::DataSet *dataSet = m_link->dataSet();
    // Reports are ignored while the details are still to open, and outside the time the window is
    // open. Insert and Edit are passed over too, so starting one of them does not lead to another.
    if (!dataSet || dataSet->state() != orv::DataSetState::Browse || DetailsPending() || !m_opened)
        return;
    if (dataSet->recordCount() == 0)
        ContinueInsert();
    else
        ContinueEdit();
}

void TClsNavChildDBForm::refreshCurrent()
{
    auto *dataSet = qobject_cast<orv::IBDataSet *>(ActiveDataSet());
    const orv::Field *id = dataSet ? dataSet->findField(QStringLiteral("ID")) : nullptr;
    // With no ID field, or an ID of 0 or less, there is no saved row to read again.
    if (!id || id->asInteger() <= 0)
        return;
    // Reading the row can change the dataset and bring a report back here; the flag makes
    // ContinueInsert and ContinueEdit ignore it. It is cleared after the catch, so a failed
    // reading does not block later ones.
    m_refreshing = true;
    try {
        dataSet->refreshRecord();
    } catch (const std::exception &) {
        // The item as it was read stays on screen.
    }
    m_refreshing = false;
}

void TClsNavChildDBForm::ContinueInsert()
{
    if (m_refreshing || State() != orv::DataSetState::Browse)
        return;
    refreshCurrent();
    InsertRecord();
}

void TClsNavChildDBForm::ContinueEdit()
{
    if (m_refreshing || State() != orv::DataSetState::Browse)
        return;
    // Read before edit(), so that editing, and the blob snapshot taken in DoBeforeEdit, start from
    // the row as the database has it now.
    refreshCurrent();
    EditRecord();
}

void TClsNavChildDBForm::bbtOkClick()
{
    if (!ActiveDataSet() || !AreaActive() || !(State() == orv::DataSetState::Edit || State() == orv::DataSetState::Insert))
        return;
    // DoBeforePost aborts a post while the area is active and this is off. It is switched back off
    // on both ways out, so a post started elsewhere stays refused.
    SetEnabledEvaluate(true);
    try {
        // When the evaluation refuses the record, the exception leaves from here, InsertRecord is
        // not reached and the user stays on the same item.
        PostRecord();
        InsertRecord();
    } catch (...) {
        SetEnabledEvaluate(false);
        throw;
    }
    SetEnabledEvaluate(false);
}

void TClsNavChildDBForm::bbtCancelClick()
{
    if (!ActiveDataSet() || !AreaActive() || !(State() == orv::DataSetState::Edit || State() == orv::DataSetState::Insert))
        return;
    if (Ask(QString::fromUtf16(ConfirmCancel), QStringLiteral("Confirmar"), orv::MessageIcon::Question,
            orv::MessageButtons::YesNo, 1)
        == orv::IdYes)
        CancelRecord();
}

void TClsNavChildDBForm::bbtDeleteClick()
{
    if (Ask(QString::fromUtf16(ConfirmDelete), QStringLiteral("Confirmar"), orv::MessageIcon::Error,
            orv::MessageButtons::YesNo, 1)
        == orv::IdYes)
        DeleteRecord();
}

void TClsNavChildDBForm::FormClose()
{
    // Cleared before the datasets close, so that a report during closing does not begin a new
    // insert or edit.
    m_opened = false;
    TClsSpockDBForm::FormClose();
    CancelRecord();
}

void TClsNavChildDBForm::HistricodoRegistro1Click()
{
    const orv::DataSet *dataSet = ActiveDataSet();
    const orv::Field *id = dataSet && dataSet->active() ? dataSet->findField(QStringLiteral("ID")) : nullptr;
    if (id && id->asInteger() >= 1)
        TClsLogHistory::ShowHistory(objectName(), id->asInteger());
}

UserLogTarget TClsNavChildDBForm::LogTarget() const
{
    if (const TClsSpockDBForm *window = ownerWindow()) {
        // The ID is that of the owner's record: an item saved while the owner shows record 42 is
        // logged under 42, whatever the item's own ID. It is 0 when the owner has no ID field.
        const orv::DataSet *dataSet = window->ActiveDataSet();
        const orv::Field *id = dataSet ? dataSet->findField(QStringLiteral("ID")) : nullptr;
        return {window->CaptionPrefix + window->CaptionPlur, window->objectName(), id ? id->asInteger() : 0};
    }
    // Without an owner the three Log fields must be set together, and after AfterConstruction,
    // which empties them; otherwise the window logs as itself.
    if (LogTableID > 0 && !LogCaption.isEmpty() && !LogFormName.isEmpty())
        return {LogCaption, LogFormName, LogTableID};
    return TClsSpockDBForm::LogTarget();
}

bool TClsNavChildDBForm::LogsAsItem() const
{
    // Decided by the owner alone: a window that logs through the Log fields is still not treated
    // as an item.
    return ownerWindow() != nullptr;
}
