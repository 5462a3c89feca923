/*
 * Presents the paragraphs of a memo's QTextDocument as numbered lines, each line being one text
 * block. Reads look the block up afresh, and Put, Insert and Delete edit the document through a
 * temporary QTextCursor, so no cached copy can go stale. Whole-text calls go through the memo
 * itself.
 */
#include "CmLib/ui/edits/CmMemoStrings.h"

#include "CmLib/ui/edits/CmSpockMemo.h"
#include "CmLib/ui/edits/SpockMemoSurface.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace {

QTextDocument *documentOf(const TCmSpockMemo *memo)
{
    return static_cast<orv::ui::SpockMemoSurface *>(memo->Surface())->document();
}

QTextCursor cursorOf(const TCmSpockMemo *memo)
{
    return QTextCursor(documentOf(memo));
}

// A line exists while its block does.
QTextBlock blockOf(const TCmSpockMemo *memo, int index)
{
    return index < 0 ? QTextBlock() : documentOf(memo)->findBlockByNumber(index);
}

} // namespace

// An empty document still has one block, so it counts 0; "a\nb\n" has three blocks and counts 2.
int TCmMemoStrings::Count() const
{
    const QTextDocument *document = documentOf(m_memo);
    int count = document->blockCount();
    if (document->lastBlock().text().isEmpty())
        --count;
    return count;
}

QString TCmMemoStrings::Get(int index) const
{
    const QTextBlock block = blockOf(m_memo, index);
    return block.isValid() ? block.text().left(4096) : QString();
}

void TCmMemoStrings::Put(int index, const QString &text)
{
    const QTextBlock block = blockOf(m_memo, index);
    if (!block.isValid())
        return;
    QTextCursor cursor = cursorOf(m_memo);
    cursor.setPosition(block.position());
    // A block's length includes its separator; stopping one short keeps the following line from
    // being joined to this one.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

void TCmMemoStrings::Insert(int index, const QString &text)
{
    if (index < 0)
        return;
    QTextCursor cursor = cursorOf(m_memo);
    // After a trailing break, index Count() is the empty last block, so Add on "a\n" gives
    // "a\nb\n".
    if (const QTextBlock block = blockOf(m_memo, index); block.isValid()) {
        cursor.setPosition(block.position());
        cursor.insertText(text + u'\n');
        return;
    }
    // Appending to "a" finds no block 1, so the break goes in first, giving "a\nb". An index
    // further past the end inserts nothing.
    if (const QTextBlock previous = blockOf(m_memo, index - 1); previous.isValid() && !previous.text().isEmpty()) {
        cursor.setPosition(previous.position() + previous.length() - 1);
        cursor.insertText(u'\n' + text);
    }
}

void TCmMemoStrings::Delete(int index)
{
    const QTextBlock block = blockOf(m_memo, index);
    if (!block.isValid())
        return;
    QTextCursor cursor = cursorOf(m_memo);
    cursor.setPosition(block.position());
    const QTextBlock next = block.next();
    cursor.setPosition(next.isValid() ? next.position() : block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TCmMemoStrings::Clear()
{
    m_memo->Clear();
}

void TCmMemoStrings::BeginUpdate()
{
    // Calls nest: only the outermost pair switches painting off and on.
    if (m_updating++ == 0)
        m_memo->Surface()->widget()->setUpdatesEnabled(false);
}

void TCmMemoStrings::EndUpdate()
{
    if (m_updating > 0 && --m_updating == 0) {
        QWidget *surface = m_memo->Surface()->widget();
        surface->setUpdatesEnabled(true);
        surface->update();
    }
}

QString TCmMemoStrings::Text() const
{
    return m_memo->Text();
}

void TCmMemoStrings::SetText(const QString &text)
{
    QString normalised = text;
    // Pairs are reduced before lone carriage returns, otherwise each "\r\n" would become two
    // breaks.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    normalised.replace(u'\n', QStringLiteral("\r\n"));
    if (normalised == m_memo->Text())
        return;
    m_memo->SetText(normalised);
}

void TCmMemoStrings::Assign(const QStringList &lines)
{
    // The closing break keeps an empty last entry: "a" and "" become "a\r\n\r\n", where Count
    // drops only the final empty block.
    SetText(lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QStringList TCmMemoStrings::ToList() const
{
    QStringList lines;
    for (int i = 0; i < Count(); ++i)
        lines.append(Get(i));
    return lines;
}
