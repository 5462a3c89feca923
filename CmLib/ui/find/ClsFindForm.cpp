/*
 * Runs a modal dialog in which the user picks a record by moving the caller's own dataset through
 * a read-only grid. Execute builds the window from a factory, hands it the dataset through
 * Prepare, shows it and puts the sort order back afterwards. OK leaves the dataset on the chosen
 * record, while any other ending returns it to the record that was current at the start. The
 * register button opens a second window and moves to the record that window left current.
 */
#include "CmLib/ui/find/ClsFindForm.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmTimer.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/find/ActiveDataSetWindow.h"
#include "CmLib/ui/find/FindGlyphs.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "platform/db/Field.h"

#include <memory>

using namespace orv::ui;

namespace {

const QString IdField = QStringLiteral("ID");

// The width and height of the client area (the layout's window is 564 × 386).
constexpr int ClientWidth = 548;
constexpr int ClientHeight = 348;
constexpr int StatusHeight = 16;
constexpr int LeftPanelWidth = 66;
constexpr int ButtonWidth = 64;
constexpr int ButtonHeight = 40;

// Tests for null first, so a missing active dataset can be passed straight in.
bool hasIdField(const orv::DataSet *dataSet)
{
    return dataSet && dataSet->findField(IdField);
}

} // namespace

TClsFindForm::TClsFindForm(QWidget *owner) : TClsForm(owner)
{
}

TClsFindForm::~TClsFindForm() = default;

// Returns true when the user confirmed, with the dataset on the chosen record. A dataset that is
// not a TCmDataSet, or a factory that yields no TClsFindForm, raises before anything is shown.
bool TClsFindForm::Execute(orv::DataSet *dataSet, const QString &fields, const QString &caption,
                           const TFormClass &formClass, const TFormClass &registerFormClass)
{
    auto *cmDataSet = qobject_cast<TCmDataSet *>(dataSet);
    if (!cmDataSet)
        OrvRaise(QStringLiteral("LocateForm needs CmDataSet"));
    // The window is made without an owner, so this pointer alone deletes it, also when something
    // below raises. An empty factory gives null and ends in the raise below.
    std::unique_ptr<QWidget> window(formClass ? formClass(nullptr) : nullptr);
    auto *dialog = qobject_cast<TClsFindForm *>(window.get());
    if (!dialog)
        OrvRaise(QStringLiteral("The find dialog class makes no TClsFindForm"));
    // Must come before ShowModal: DoShow reads the dataset and the field text that this stores.
    dialog->Prepare(cmDataSet, fields, caption, registerFormClass);
    const bool chosen = dialog->ShowModal() == mrOk;
    // Closed by the title bar: as "&Fechar".
    if (!chosen)
        dialog->ReturnToStart();
    // Runs after either ending, because sorting in the grid may have changed the order. It comes
    // after ReturnToStart, so the record it keeps across the reload is the final one.
    dialog->RestoreDataSet();
    return chosen;
}

// Uses Source and btCad, so CreateLayout must have run before it.
void TClsFindForm::Prepare(TCmDataSet *dataSet, const QString &fields, const QString &caption,
                           const TFormClass &registerFormClass)
{
    SetCaption(caption);
    m_dataSet = dataSet;
    // Saved before the grid gets the dataset, so that RestoreDataSet can undo any sorting done in
    // the dialog.
    m_savedOrderBy = dataSet->OrderByFields();
    Source->setDataSet(dataSet);
    m_fields = fields;
    m_registerFormClass = registerFormClass;
    // An empty factory converts to false, which hides the button when there is nothing to register
    // with.
    btCad->setVisible(bool(registerFormClass));
}

// Creates the controls and components but attaches no data or handlers; BindData does that. The
// rectangles follow from the constants: the area above the status bar is 348 - 16 = 332 high, and
// the button panel starts at 548 - 66 = 482.
void TClsFindForm::CreateLayout()
{
    setObjectName(QStringLiteral("ClsFindForm"));
    SetCaption(QStringLiteral("ClsFindForm"));
    SetBorderStyle(bsSizeable);
    SetClientSize(ClientWidth, ClientHeight);
    const int areaHeight = ClientHeight - StatusHeight;
    const int left = ClientWidth - LeftPanelWidth;

    pnlClient = Add<TCmPanel>(this, QStringLiteral("pnlClient"), QRect(0, 0, left - 2, areaHeight));
    pnlClient->SetBevelOuter(bvLowered);
    ControlAlign::setAlign(pnlClient, alClient);
    // One pixel smaller than the panel on each side, which leaves room for the panel's bevel.
    grdBrowse = Add<TCmDBGrid>(pnlClient, QStringLiteral("grdBrowse"), QRect(1, 1, left - 4, areaHeight - 2));
    ControlAlign::setAlign(grdBrowse, alClient);
    grdBrowse->SetReadOnly(true);
    grdBrowse->SetEditingSelectRow(true);
    grdBrowse->SetMyRowHeight(17);
    grdBrowse->SetRowAlternate(true);
    grdBrowse->SetRowAlternateColor(0xEAEAEA);
    grdBrowse->CommonProperties()->SetOwnerCommands({ocDoControl, ocInverseBehave});

    bvlSepLeft = Add<TCmBevel>(this, QStringLiteral("bvlSepLeft"), QRect(left - 2, 0, 2, areaHeight));
    bvlSepLeft->SetShape(bsLeftLine);
    ControlAlign::setAlign(bvlSepLeft, alRight);
    pnlLeft = Add<TCmPanel>(this, QStringLiteral("pnlLeft"), QRect(left, 0, LeftPanelWidth, areaHeight));
    pnlLeft->SetBevelOuter(bvLowered);
    QFont bold = pnlLeft->font();
    bold.setBold(true);
    pnlLeft->setFont(bold);
    setTag(pnlLeft, 1);
    ControlAlign::setAlign(pnlLeft, alRight);

    // Stacks the buttons by row number, with tops at 1, 41 and 81. The 64-pixel width leaves one
    // pixel on each side of the 66-pixel panel.
    const auto button = [this](const char *name, const char *caption, int row, FindGlyph glyph) {
        auto *b = Add<TCmButton>(pnlLeft, QString::fromLatin1(name), QRect(1, 1 + row * ButtonHeight, ButtonWidth, ButtonHeight));
        // The captions are read as UTF-8, so an accented one would come through whole; the names
        // are plain Latin-1.
        b->setText(QString::fromUtf8(caption));
        b->SetFlat(true);
        b->SetXPEffect(true);
        b->SetLayout(blGlyphTop);
        b->SetGlyph(findGlyph(glyph));
        return b;
    };
    btOk = button("btOk", "&OK", 0, FindGlyph::Ok);
    btOk->SetModalResult(mrOk);
    btCancel = button("btCancel", "&Fechar", 1, FindGlyph::Close);
    btCancel->SetCancel(true);
    btCad = button("btCad", "&Cadastrar", 2, FindGlyph::Register);

    CmStatusBar1 = Add<TCmStatusBar>(this, QStringLiteral("CmStatusBar1"), QRect(0, areaHeight, ClientWidth, StatusHeight));
    CmStatusBar1->AddPanel({QStringLiteral("Tecle Ctrl+Enter para confirmar"), 250, taLeftJustify});
    ControlAlign::setAlign(CmStatusBar1, alBottom);

    Source = AddComponent<TCmDataSource>(QStringLiteral("Source"));
    CmTimer = AddComponent<TCmTimer>(QStringLiteral("CmTimer"));
    // Half a second is how long TitleClickGuard stays true after a click on a column title.
    CmTimer->setInterval(500);
}

// Needs the controls from CreateLayout. The handlers are lambdas bound to this form, so Qt drops
// the button and timer connections when the form goes.
void TClsFindForm::BindData()
{
    grdBrowse->SetDataSource(Source);
    grdBrowse->OnTitleClick = [this](TCmColumn *) { grdBrowseTitleClick(); };
    connect(btOk, &QAbstractButton::clicked, this, [this] { btOkClick(); });
    connect(btCancel, &QAbstractButton::clicked, this, [this] { btCancelClick(); });
    connect(btCad, &QAbstractButton::clicked, this, [this] { btCadClick(); });
    connect(CmTimer, &QTimer::timeout, this, [this] { CmTimerTimer(); });
}

void TClsFindForm::AfterConstruction()
{
    TClsForm::AfterConstruction();
    grdBrowse->SetActiveOrderBy(true);
}

// Notes the starting record at show time, after Prepare has set the dataset and before the user
// can move it. Without a dataset the ID is -1.
void TClsFindForm::DoShow()
{
    TClsForm::DoShow();
    m_startID = m_dataSet ? m_dataSet->GetCurrentID() : -1;
    m_fieldList = FindFieldList::parse(m_fields);
}

// True while the timer started by the last title click is still running, which lets code tell that
// a click on a title has just happened.
bool TClsFindForm::TitleClickGuard() const
{
    return CmTimer->isActive();
}

void TClsFindForm::btOkClick()
{
    SetModalResult(mrOk);
}

// Moves the dataset back before the dialog closes. Execute then calls ReturnToStart again for
// every result other than OK, which looks up the same ID a second time.
void TClsFindForm::btCancelClick()
{
    ReturnToStart();
    SetModalResult(mrCancel);
}

void TClsFindForm::ReturnToStart()
{
    if (m_dataSet)
        m_dataSet->LocateID(m_startID);
}

// Reloads the dataset even when the register window gave no ID, so that a record added there can
// show up in the grid. Only with an ID and an ID field does it move to that record; otherwise the
// position is whatever reopening leaves.
void TClsFindForm::btCadClick()
{
    const std::optional<int> id = RunRegisterWindow();
    m_dataSet->close();
    m_dataSet->open();
    if (id && hasIdField(m_dataSet))
        m_dataSet->LocateID(*id);
}

// Shows the register window and returns the ID of the record it left current, or nothing when
// there is no factory, no active dataset or no usable ID. The modal result is not looked at, so
// closing that window in any way still yields its current record.
std::optional<int> TClsFindForm::RunRegisterWindow()
{
    if (!m_registerFormClass)
        return std::nullopt;
    // This dialog is passed as owner, but the window is deleted on return, so the ID is read while
    // the window still exists.
    std::unique_ptr<QWidget> window(m_registerFormClass(this));
    auto *form = qobject_cast<TClsForm *>(window.get());
    if (!form)
        OrvRaise(QStringLiteral("The register window class makes no TClsForm"));
    form->ShowModal();
    // A window that does not implement ActiveDataSetWindow is allowed; it is shown, but yields no
    // ID.
    const auto *owner = dynamic_cast<const ActiveDataSetWindow *>(form);
    orv::DataSet *active = owner ? owner->ActiveDataSet() : nullptr;
    // A data-entry window may close its dataset on the way out: the dataset kept the record's ID.
    if (const auto *cmActive = qobject_cast<const TCmDataSet *>(active)) {
        const int id = cmActive->GetCurrentID();
        // A negative ID means no record: -1 becomes an empty answer and btCadClick does not search
        // for it.
        return id >= 0 ? std::optional<int>(id) : std::nullopt;
    }
    if (!hasIdField(active))
        return std::nullopt;
    // Reached by datasets of other classes, which have no GetCurrentID and must give the ID
    // through the field itself.
    return active->fieldByName(IdField)->asInteger();
}

// Puts the saved order back and reloads under it while keeping the current record. A closed
// dataset, or one without an ID field, gets its order setting back but is not reloaded, since the
// record could not be found again.
void TClsFindForm::RestoreDataSet()
{
    if (!m_dataSet)
        return;
    m_dataSet->SetOrderByFields(m_savedOrderBy);
    if (!m_dataSet->active() || !hasIdField(m_dataSet))
        return;
    // Read before closing, because reopening does not keep the position.
    const int id = m_dataSet->GetCurrentID();
    m_dataSet->close();
    m_dataSet->open();
    m_dataSet->LocateID(id);
}

// Starts the half-second guard. Another click while it runs starts the interval afresh.
void TClsFindForm::grdBrowseTitleClick()
{
    CmTimer->start();
}

// Stops the timer at its first tick; a repeating timer would otherwise keep TitleClickGuard true
// for good.
void TClsFindForm::CmTimerTimer()
{
    CmTimer->stop();
}

// The modifiers must be exactly Ctrl: Ctrl+Shift+Enter goes on to the base class. A hidden or
// disabled OK button also leaves the key to the base.
bool TClsFindForm::DialogKey(int key, TShiftState shift)
{
    // Ctrl+Enter confirms, before any default button of a descendant takes it.
    if (key == VK_RETURN && (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier
        && btOk->isVisible() && btOk->isEnabled()) {
        // Clicks the button instead of setting the result, so that whatever is connected to it
        // runs as with the mouse.
        btOk->click();
        return true;
    }
    return TClsForm::DialogKey(key, shift);
}

// Catches the confirming keys that arrive as ordinary key presses rather than through DialogKey. A
// disabled OK button ignores click(), yet the key is still used up.
void TClsFindForm::KeyDown(int &key, TShiftState shift)
{
    // Ctrl+Enter, and the line feed it types (Ctrl+J), confirm.
    const bool ctrl = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    if (ctrl && (key == VK_RETURN || key == 'J')) {
        // Clears the caller's key, which is passed by reference, so that it is not handled further
        // as typed input.
        key = 0;
        btOk->click();
        return;
    }
    TClsForm::KeyDown(key, shift);
}
