#include "CmLib/ui/edits/CmSpockList.h"

#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/FocusControlWatch.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/edits/CmSpockForm.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "platform/rtl/StrConvert.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace {

int integerOf(const QString &text)
{
    return orv::strToIntDef(text.trimmed(), 0);
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

const QString TCmSpockList::SelectedItem = QString(QChar(255));

TCmSpockList::TCmSpockList(TCmSpockCustom *edit) : QObject(edit), m_edit(edit)
{
    m_listener = AddMessageListener(edit->CommonProperties(), [this](QEvent *event) { return editMessage(event); });
}

TCmSpockList::~TCmSpockList()
{
    // The window goes without a word (it belongs to the edit, which is being destroyed).
    m_droppedDown = false;
    delete m_form;
    RemoveMessageListener(m_edit->CommonProperties(), m_listener);
}

QString TCmSpockList::CodeOf(const QString &item) const
{
    if (m_separator.trimmed().isEmpty())
        return item;
    const qsizetype at = item.indexOf(m_separator);
    // An item without the separator has an empty code.
    return at < 0 ? QString() : item.left(at);
}

QString TCmSpockList::DescriptionOf(const QString &item) const
{
    const qsizetype at = m_separator.isEmpty() ? -1 : item.indexOf(m_separator);
    return at < 0 ? QString() : item.mid(at + m_separator.size());
}

bool TCmSpockList::CodeEquals(const QString &code, const QString &text) const
{
    if (m_listDataType == stInteger)
        return integerOf(code) == integerOf(text);
    return m_trimValue ? code.trimmed() == text.trimmed() : code == text;
}

int TCmSpockList::IndexOfItem(const QString &text) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (CodeEquals(CodeOf(m_items[i]), text))
            return i;
    return -1;
}

int TCmSpockList::IndexOfValue(const QString &text) const
{
    for (int i = 0; i < m_values.size(); ++i) {
        const bool equal = m_mapDataType == stInteger ? integerOf(m_values[i]) == integerOf(text)
                                                      : m_values[i].compare(text, Qt::CaseInsensitive) == 0;
        if (equal)
            return i;
    }
    return -1;
}

// The drop-down ------------------------------------------------------------------------------

void TCmSpockList::DropDown()
{
    if (m_droppedDown)
        return;
    if (!m_form)
        m_form = new TCmSpockForm(m_edit, this);
    m_form->setGeometry(QRect(m_edit->mapToGlobal(QPoint(0, m_edit->height() + 2)), QSize(m_edit->width(), 0)));
    if (!m_listBox) {
        m_listBox = new TCmListBox(m_form);
        m_listBox->setObjectName(QStringLiteral("SpockListBox"));
        m_listBox->setFocusPolicy(Qt::NoFocus);
        m_listBox->setMouseTracking(true);
        m_listBox->setUniformItemSizes(true);
        m_listBox->installEventFilter(this);
        m_listBox->viewport()->installEventFilter(this);
        m_listBoxWatched = m_listBox;
        m_listViewportWatched = m_listBox->viewport();
    }
    if (DropDownWidth() > 0)
        m_form->resize(DropDownWidth(), m_form->height());
    m_listBox->Clear();
    for (const QString &item : std::as_const(m_items))
        m_listBox->AddObject(item, nullptr);
    m_listBox->SetItemIndex(m_items.isEmpty() ? -1 : 0);
    m_textBeforeDropDown = m_edit->Text();
    m_form->resize(m_form->width(), std::min(int(m_items.size()) * m_listBox->ItemHeight() + 4, m_height));
    m_listBox->setGeometry(m_form->rect());
    const bool usable = m_edit->isEnabled() && orv::ui::visibleOf(m_edit);
    m_droppedDown = true;
    if (usable) {
        // The matching item is selected, and the edit holds the focus before the popup opens
        // (a popup takes no focus of its own).
        m_edit->Change();
        m_edit->setFocus(Qt::OtherFocusReason);
    }
    m_form->show();
    if (!usable)
        CloseUp();
}

void TCmSpockList::CloseUp()
{
    if (!m_droppedDown)
        return;
    m_droppedDown = false;
    if (m_listBox) {
        m_listBox->removeEventFilter(this);
        m_listBox->viewport()->removeEventFilter(this);
        m_listBox->deleteLater();
        m_listBox = nullptr;
        m_listBoxWatched = m_listViewportWatched = nullptr;
    }
    if (m_form) {
        // The window is kept for the next drop-down: destroying a popup that a platform made its
        // focus window leaves the program without one. Such a platform gets the edit's window
        // back as its focus window.
        const bool focusWindow = m_form->windowHandle() && QGuiApplication::focusWindow() == m_form->windowHandle();
        m_form->hide();
        if (focusWindow)
            m_edit->window()->activateWindow();
    }
    if (m_edit->OnCloseUp) {
        try {
            m_edit->OnCloseUp(m_edit);
        } catch (const std::exception &) {
            // An error of the close-up handler is ignored.
        }
    }
}

void TCmSpockList::SelectItem(const QString &text, bool close)
{
    if (m_listBox && m_listBox->ItemIndex() >= 0) {
        // As a text set from outside: the edit keeps the code and its panel the description.
        m_edit->SetText(text == SelectedItem ? m_listBox->Item(m_listBox->ItemIndex()) : text);
        m_edit->Surface()->selectAll();
    }
    if (close && m_droppedDown)
        CloseUp();
}

void TCmSpockList::ClosedFromOutside()
{
    SelectItem(SelectedItem, true);
}

// The edit's keys while the list is open: Enter takes the selected item, the arrows move the
// selection and show it in the edit, Escape puts the text back; each is taken.
bool TCmSpockList::EditKeyDown(QKeyEvent *event)
{
    if (!m_droppedDown || event->type() != QEvent::KeyPress)
        return false;
    if (isEnter(event) && !(event->modifiers() & Qt::ControlModifier)) {
        SelectItem(SelectedItem, true);
        return true;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (m_listBox) {
            QKeyEvent arrow(QEvent::KeyPress, event->key(), Qt::NoModifier);
            QCoreApplication::sendEvent(m_listBox, &arrow);
        }
        SelectItem(SelectedItem, false);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        m_edit->SetText(m_textBeforeDropDown);
        CloseUp();
        return true;
    }
    return false;
}

// The listener on the edit: its keys while the list is open, and the focus leaving it for
// another control.
bool TCmSpockList::editMessage(QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return EditKeyDown(static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::FocusOut && m_form && orv::ui::isRealFocusMove(static_cast<QFocusEvent *>(event)))
        SelectItem(SelectedItem, true);
    return false;
}

// The list box: the pointer selects, a release after a press in it takes the item, and so
// does Enter.
bool TCmSpockList::eventFilter(QObject *watched, QEvent *event)
{
    // The list box is recognised by its watched objects, not through m_listBox: one being
    // destroyed with its window still sends events, and is no TCmListBox any more.
    if (m_listBox.isNull() || (watched != m_listBoxWatched && watched != m_listViewportWatched))
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (QListWidgetItem *item = m_listBox->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            m_listBox->SetItemIndex(m_listBox->row(item));
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_mouseDown = true;
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !m_mouseDown)
            return false;
        m_mouseDown = false;
        SelectItem(SelectedItem, true);
        return true;
    case QEvent::KeyPress:
        if (!isEnter(static_cast<QKeyEvent *>(event)))
            return false;
        SelectItem(SelectedItem, true);
        return true;
    default:
        return false;
    }
}

void TCmSpockList::Synchronize()
{
    const QString text = m_edit->Text();
    if (m_listBox)
        m_listBox->SetItemIndex(-1);
    int match = -1;
    for (int i = 0; i < m_items.size() && match < 0; ++i) {
        const qsizetype at = m_items[i].indexOf(m_separator);
        if (at >= 0 && CodeEquals(m_items[i].left(at), text))
            match = i;
    }
    if (match >= 0 && m_listBox)
        m_listBox->SetItemIndex(match);
    if (TCmPanel *panel = m_edit->CmPanel())
        panel->SetCaption(match >= 0 && !text.isEmpty() ? DescriptionOf(m_items[match]) : QString());
}
