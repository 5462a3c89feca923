/*
 * Shows the errors, warnings and hints of a check in a modal list and takes the user to the
 * control or field behind an entry. The caller clears the window, loads entries, which are sorted
 * into one list per kind, and shows it for the requesting window. On showing, the three lists are
 * joined into m_shown, whose order matches the rows; drawing and double-clicking look entries up
 * there by row number. Warnings and hints leave the choice to save, while a single error leaves
 * only closing.
 */
#include "CmLib/ui/entry/ClsErrorsForm.h"

#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/common/CmCommon.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/entry/CmEvaluate.h"
#include "CmLib/ui/find/ActiveDataSetWindow.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

using namespace orv::ui;

namespace {

// Returned by reference so that Program() can fill it. The QPointer turns null when the window is
// destroyed, and the next call makes a new one.
QPointer<TClsErrorsForm> &programWindow()
{
    static QPointer<TClsErrorsForm> window;
    return window;
}

// The list is drawn by the window's own step.
class ErrorsDelegate : public QStyledItemDelegate
{
public:
    explicit ErrorsDelegate(TClsErrorsForm *form) : QStyledItemDelegate(form), m_form(form) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // Saved and restored so that the pen set for this row does not carry over to the next.
        painter->save();
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        m_form->ErrorsDrawItem(painter, option.rect, index.row());
        painter->restore();
    }

private:
    TClsErrorsForm *m_form;
};

QPixmap icon(QStyle::StandardPixmap which, int size)
{
    return QApplication::style()->standardIcon(which).pixmap(size, size);
}

// Pairs an entry kind with its prefix: a warning "X" is listed as "[Aviso] - X".
struct KindText
{
    int kind;
    const char16_t *prefix;
};

// The line of an entry begins with the name of its kind.
constexpr KindText kindTexts[] = {
    {TCmError::Hint, u"[Dica] - "},
    {TCmError::Warning, u"[Aviso] - "},
    {TCmError::Error, u"[Erro] - "},
};

} // namespace

TClsErrorsForm::TClsErrorsForm(QWidget *owner) : TClsHintForm(owner)
{
}

TClsErrorsForm::~TClsErrorsForm() = default;

TClsErrorsForm *TClsErrorsForm::Program()
{
    QPointer<TClsErrorsForm> &window = programWindow();
    // OrvMainFormRef points to the main form's pointer, so it is tested before it is followed;
    // without it the window has no owner.
    if (!window)
        window = TClsForm::Create<TClsErrorsForm>(OrvMainFormRef ? *OrvMainFormRef : nullptr);
    return window;
}

void TClsErrorsForm::CreateLayout()
{
    setObjectName(QStringLiteral("ClsErrorsForm"));
    SetCaption(QStringLiteral("Consistências"));
    SetClientSize(592, 155);
    SetBorderIcons({biSystemMenu});
    TClsHintForm::CreateLayout();
    Command = Add<TCmPanel>(this, QStringLiteral("Command"), QRect(0, 111, 592, 26));
    Command->SetBevelOuter(bvNone);
    QFont bold = Command->font();
    bold.setBold(true);
    Command->setFont(bold);
    ControlAlign::setAlign(Command, alBottom);
    imgError = Add<TCmImage>(Command, QStringLiteral("imgError"), QRect(8, 4, 17, 17));
    ImgWarning = Add<TCmImage>(Command, QStringLiteral("ImgWarning"), QRect(32, 4, 17, 17));
    imgHint = Add<TCmImage>(Command, QStringLiteral("imgHint"), QRect(56, 4, 16, 16));
    Buttons = Add<TCmPanel>(Command, QStringLiteral("Buttons"), QRect(209, 0, 383, 26));
    Buttons->SetBevelOuter(bvNone);
    ControlAlign::setAlign(Buttons, alRight);
    // The label ends at 4 + 205 = 209; the buttons run from 211 to 297 and from 297 to 383, the
    // panel's right edge.
    lblConfirm = Add<TCmLabel>(Buttons, QStringLiteral("lblConfirm"), QRect(4, 6, 205, 13));
    bbtYes = Add<TCmButton>(Buttons, QStringLiteral("bbtYes"), QRect(211, 1, 86, 24));
    bbtNo = Add<TCmButton>(Buttons, QStringLiteral("bbtNo"), QRect(297, 1, 86, 24));
    Errors = Add<TCmListBox>(this, QStringLiteral("Errors"), QRect(0, 0, 592, 111));
    ControlAlign::setAlign(Errors, alClient);
}

void TClsErrorsForm::BindData()
{
    imgError->SetPicture(icon(QStyle::SP_MessageBoxCritical, 17));
    ImgWarning->SetPicture(icon(QStyle::SP_MessageBoxWarning, 17));
    imgHint->SetPicture(icon(QStyle::SP_MessageBoxInformation, 16));
    // The images only store the pictures that ErrorsDrawItem paints into the rows, so they stay
    // hidden themselves.
    for (TCmImage *image : {imgError, ImgWarning, imgHint})
        image->setVisible(false);
    lblConfirm->SetCaption(QStringLiteral("Avisos encontrados. Deseja gravar?"));
    QFont bold = lblConfirm->font();
    bold.setBold(true);
    lblConfirm->setFont(bold);
    bbtYes->setText(QStringLiteral("&Sim"));
    bbtYes->SetModalResult(mrOk);
    bbtNo->setText(QStringLiteral("&Não"));
    // Stays mrCancel when AddError renames the button to "Fechar", so closing on errors never
    // reads as consent to save.
    bbtNo->SetModalResult(mrCancel);
    bbtNo->SetCancel(true);
    Errors->SetItemHeight(18);
    // The list does not own its delegate; the window, as its parent, deletes it.
    Errors->setItemDelegate(new ErrorsDelegate(this));
    connect(Errors, &QListWidget::itemDoubleClicked, this, [this] { ErrorsDblClick(); });
}

// The window serves many checks, so this must run before each new load. It is also what brings
// back the Yes button and the question that AddError hides.
void TClsErrorsForm::ClearErrors()
{
    Errors->Clear();
    m_errors.clear();
    m_warnings.clear();
    m_hints.clear();
    m_shown.clear();
    bbtYes->setVisible(true);
    bbtNo->setText(QStringLiteral("&Não"));
    lblConfirm->setVisible(true);
}

// Files the entry under its kind; a kind that is not in kindTexts is dropped. The visible rows do
// not change until the next DoShow().
void TClsErrorsForm::AddError(const TCmError &error)
{
    for (const KindText &kind : kindTexts) {
        if (kind.kind != error.Kind)
            continue;
        const Entry entry{QString::fromUtf16(kind.prefix) + error.Message, error};
        if (error.Kind == TCmError::Hint) {
            m_hints.append(entry);
        } else if (error.Kind == TCmError::Warning) {
            m_warnings.append(entry);
        } else {
            m_errors.append(entry);
            // An error cannot be saved over: only closing is offered.
            bbtYes->setVisible(false);
            bbtNo->setText(QStringLiteral("&Fechar"));
            lblConfirm->setVisible(false);
        }
    }
}

// Adds to what is already there, so results of several checks can be gathered before showing.
void TClsErrorsForm::LoadErrors(const TCmEvaluate &evaluate)
{
    const TCmErrorList &list = evaluate.ErrorList();
    for (int i = 0; i < list.Count(); ++i)
        for (int k = 0; k < list.Item(i)->GetCount(); ++k)
            AddError(list.Item(i)->GetError(k));
}

// The requester is kept for placing the window and for finding controls later. It must be set
// before ShowModal(), because DoShow() reads it.
TModalResult TClsErrorsForm::ShowForForm(QWidget *window)
{
    m_requester = window;
    return ShowModal();
}

// Reads the rows themselves, which DoShow() fills, so entries added since the last showing are
// missing.
QStringList TClsErrorsForm::Lines() const
{
    QStringList lines;
    for (int i = 0; i < Errors->Count(); ++i)
        lines << Errors->Item(i);
    return lines;
}

void TClsErrorsForm::DoShow()
{
    TClsHintForm::DoShow();
    Errors->Clear();
    // Errors come first, then warnings, then hints, each in the order they were added. Rows are
    // added in this same order and must not be sorted or moved, or a row would open another entry.
    m_shown = m_errors + m_warnings + m_hints;
    for (const Entry &entry : m_shown)
        Errors->AddObject(entry.text, nullptr);
    Errors->setFocus();
    // Selecting the first row lets Enter open it straight away.
    if (Errors->Count() > 0)
        Errors->SetItemIndex(0);
    if (m_requester) {
        const QRect own = frameGeometry();
        const QRect requester = m_requester->window()->frameGeometry();
        const int screenWidth = screen() ? screen()->geometry().width() : own.width();
        // Vertically centred on the requester: with its top at 100, height 600 and an own height
        // of 200, the window goes to 100 + 400 / 2 = 300.
        move((screenWidth - own.width()) / 2, requester.top() + (requester.height() - own.height()) / 2);
    }
}

// Called by the delegate once the background and pen are set; it draws the icon and the text only.
void TClsErrorsForm::ErrorsDrawItem(QPainter *painter, const QRect &rect, int index)
{
    if (index < 0 || index >= m_shown.size())
        return;
    const int kind = m_shown[index].error.Kind;
    const TCmImage *image = kind == TCmError::Hint ? imgHint : kind == TCmError::Warning ? ImgWarning : imgError;
    int textLeft = rect.left() + 2;
    if (image && !image->Picture().isNull()) {
        painter->drawPixmap(rect.left() + 2, rect.top(), image->Picture());
        // Makes room for the icon control's width plus a gap: 17 + 6 = 23 pixels for an error, 16
        // + 6 = 22 for a hint. Without a picture the text starts at 2.
        textLeft = rect.left() + image->width() + 6;
    }
    painter->drawText(QRect(textLeft, rect.top() + 2, rect.right() - textLeft, rect.height() - 2),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_shown[index].text);
}

// The window's layout controls, depth first in child order; a control that holds controls
// of its own (a panel) is not one the user types into.
QWidget *TClsErrorsForm::findControl(QWidget *parent, const QString &name) const
{
    const auto *form = qobject_cast<const TClsForm *>(m_requester.data());
    const QList<QObject *> components = form ? form->Components() : QList<QObject *>();
    // For a TClsForm only its listed components count, which leaves out the inner widgets Qt
    // controls build for themselves. For any other window each widget counts.
    const auto isControl = [&](QWidget *w) { return !form || components.contains(w); };
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A widget that is not a layout control cannot match, but controls may sit below it, so
        // the search goes on inside.
        if (!isControl(child)) {
            if (QWidget *found = findControl(child, name))
                return found;
            continue;
        }
        bool hasControls = false;
        // Looks at all descendants, not just direct children, since a contained control may sit
        // under an inner widget.
        for (QWidget *grandChild : child->findChildren<QWidget *>())
            hasControls = hasControls || isControl(grandChild);
        // A panel "Dados" holding an edit "Nome" is not found by its own name, but the search
        // enters it and finds "Nome".
        if (!hasControls && child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (QWidget *found = findControl(child, name))
            return found;
    }
    return nullptr;
}

// The way out when an entry leads to no control: the field of the requester's active dataset is
// asked to focus its control. True means that the request was queued, not that the focus has
// moved.
bool TClsErrorsForm::focusFieldControl(const TCmError &error) const
{
    // Null when there is no requester or it does not offer an active dataset.
    const auto *window = dynamic_cast<const ActiveDataSetWindow *>(m_requester.data());
    QPointer<orv::DataSet> dataSet = window ? window->ActiveDataSet() : nullptr;
    if (!dataSet || !dataSet->findField(error.FieldName))
        return false;
    // A control takes the focus from the field once this window no longer holds it modally.
    QMetaObject::invokeMethod(
        m_requester,
        [dataSet, name = error.FieldName] {
            // Looked up again by name, because the dataset or its fields may have gone between
            // queuing and running.
            orv::Field *field = dataSet ? dataSet->findField(name) : nullptr;
            try {
                if (field)
                    field->focusControl();
            } catch (const std::exception &) {
                // The user goes to the field as far as it can be reached.
            }
        },
        Qt::QueuedConnection);
    return true;
}

void TClsErrorsForm::ErrorsDblClick()
{
    const int index = Errors->ItemIndex();
    if (index < 0 || index >= m_shown.size() || !m_requester)
        return;
    const TCmError &error = m_shown[index].error;
    // The named control has priority; the field is tried only when no name is given or no such
    // control exists. If both fail, the window stays open.
    if (QWidget *control = error.ControlName.isEmpty() ? nullptr : findControl(m_requester, error.ControlName)) {
        // The page is dealt with before the focus, as Qt does not give the focus to a hidden
        // widget at once.
        ShowControlPage(control);
        // A disabled control cannot take the focus, yet the window still closes to show it.
        if (control->isEnabled())
            control->setFocus(Qt::OtherFocusReason);
        close();
    } else if (focusFieldControl(error)) {
        close();
    }
}

// Lets single letters press the buttons without Alt. Setting key to 0 marks it as used, and only
// an unused key reaches the base class.
void TClsErrorsForm::KeyDown(int &key, TShiftState shift)
{
    if (key == VK_RETURN && ActiveControl() == Errors) {
        ErrorsDblClick();
        key = 0;
        return;
    }
    // Upper-cased so that "s" and "S" act alike.
    const int letter = QChar(key).toUpper().unicode();
    // The letters follow the captions: S and N while bbtYes is offered, F once an error has hidden
    // it and bbtNo reads "Fechar". isHidden() tells whether the button itself was hidden, whatever
    // the state of its parents.
    if (letter == 'S' && bbtYes->isEnabled() && !bbtYes->isHidden()) {
        bbtYes->click();
        key = 0;
    } else if (((letter == 'N' && !bbtYes->isHidden()) || (letter == 'F' && bbtYes->isHidden())) && bbtNo->isEnabled()) {
        bbtNo->click();
        key = 0;
    }
    if (key != 0)
        TClsHintForm::KeyDown(key, shift);
}
