/*
 * Connects a plain text editor to a database field through a field data link. The link's data
 * change loads the field text, its update request stores the editor text, and its editing change
 * switches the editor between read-only and editable. A key that may alter the text first calls
 * Edit on the link; leaving the memo calls UpdateRecord.
 */
#include "CmLib/ui/controls/CmDBMemo.h"

#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>

TCmDBMemo::TCmDBMemo(QWidget *parent)
    : QPlainTextEdit(parent), m_commonProperties(new TCommonProperties(this)), m_dataLink(std::make_unique<TCmFieldDataLink>())
{
    resize(185, 89);
    setTabChangesFocus(true);
    m_dataLink->SetControl(this);
    m_dataLink->OnDataChange = [this] { dataChange(); };
    m_dataLink->OnUpdateData = [this] { updateData(); };
    m_dataLink->OnEditingChange = [this] { setEditable(m_dataLink->Editing()); };
    // Text loaded by dataChange also fires textChanged; the counter keeps that from being marked
    // as a modification.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_updating == 0)
            m_dataLink->Modify();
    });
    setEditable(false);
}

// Read-only until the record is edited, with the cursor still moving by the keys.
void TCmDBMemo::setEditable(bool on)
{
    setReadOnly(!on);
    // setReadOnly resets the interaction flags, so the keyboard flag has to be added after it.
    if (!on)
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

TCmDBMemo::~TCmDBMemo()
{
    m_dataLink.reset();
}

QString TCmDBMemo::DataField() const
{
    return m_dataLink->FieldName();
}

void TCmDBMemo::SetDataField(const QString &name)
{
    m_dataLink->SetFieldName(name.toUpper());
}

orv::DataSource *TCmDBMemo::DataSource() const
{
    return m_dataLink->dataSource();
}

void TCmDBMemo::SetDataSource(orv::DataSource *source)
{
    m_dataLink->setDataSource(source);
}

QString TCmDBMemo::Text() const
{
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void TCmDBMemo::dataChange()
{
    // The same text again leaves the cursor where the user's key is about to type.
    const orv::Field *field = m_dataLink->Field();
    QString text = field ? field->asString() : QString();
    if (text == Text())
        return;
    ++m_updating;
    setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    --m_updating;
}

void TCmDBMemo::updateData()
{
    m_dataLink->Field()->setAsString(Text());
}

void TCmDBMemo::keyPressEvent(QKeyEvent *event)
{
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    if (escape) {
        // The field's value again; the window's Cancel button still hears Escape.
        m_dataLink->Reset();
        m_commonProperties->ForwardEscapeToWindow();
        return;
    }
    const bool edits = !event->text().isEmpty() || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
                       || event->key() == Qt::Key_Delete;
    // Edit comes before the base class handles the key, since a read-only editor would drop it.
    // Ctrl+C and Ctrl+A can carry control characters as text, so they are excluded explicitly.
    if (edits && !event->matches(QKeySequence::Copy) && !event->matches(QKeySequence::SelectAll))
        m_dataLink->Edit();
    if (m_charCase != ecNormal && !event->text().isEmpty()) {
        const QString cased = m_charCase == ecUpperCase ? event->text().toUpper() : event->text().toLower();
        // A new event carries the cased text to the editor: with ecUpperCase, a typed b arrives as
        // B.
        QKeyEvent converted(event->type(), event->key(), event->modifiers(), cased, event->isAutoRepeat());
        QPlainTextEdit::keyPressEvent(&converted);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TCmDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Switching windows or opening a popup or menu does not count as leaving, so the record is not
    // updated.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    try {
        m_dataLink->UpdateRecord();
    } catch (const std::exception &error) {
        // Focus is still moving at this point, so taking it back waits for the event loop.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        orv::ui::Application::HandleException(this, error);
    }
}
