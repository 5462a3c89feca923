/*
 * Runs the memo's text through QPlainTextEdit, which separates lines with a single LF, while the
 * edit sees CR LF. Text is converted on the way in and out, and text changes are reported to the
 * edit.
 */
#include "CmLib/ui/edits/SpockMemoSurface.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextOption>

namespace orv::ui {

SpockMemoSurface::SpockMemoSurface(TCmSpockCustom *edit) : SpockSurfaceWidget<QPlainTextEdit>(edit)
{
    setTabChangesFocus(true);
    QObject::connect(this, &QPlainTextEdit::textChanged, edit, [edit] { edit->SurfaceTextChanged(); });
}

// Lines as the system keeps them: CR LF between them.
QString SpockMemoSurface::text() const
{
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void SpockMemoSurface::setText(const QString &text)
{
    QString plain = text;
    // CR LF goes first: replacing lone CRs before it would turn one break into two.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    setPlainText(plain);
}

// A read-only memo still moves its cursor with the keys (until the first editing key).
void SpockMemoSurface::setReadOnly(bool on)
{
    QPlainTextEdit::setReadOnly(on);
    // Comes after the base call, which resets the interaction flags.
    if (on)
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

QString SpockMemoSurface::textAfterTyping(const QString &typed) const
{
    const QTextCursor cursor = textCursor();
    QString plain = toPlainText();
    // Cursor positions count a break as one character, so the replacement must precede the CR LF
    // conversion. Without a selection both ends are equal and the text is inserted.
    plain.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), typed);
    return plain.replace(u'\n', QStringLiteral("\r\n"));
}

void SpockMemoSurface::setAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

} // namespace orv::ui
