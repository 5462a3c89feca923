/*
 * Sets up the multi-line variant of the edit on a plain-text surface and passes its scroll bar and
 * wrapping settings on to that surface. The lines are reached through a strings object that the
 * memo owns.
 */
#include "CmLib/ui/edits/CmSpockMemo.h"

#include "CmLib/ui/edits/CmMemoStrings.h"
#include "CmLib/ui/edits/SpockMemoSurface.h"

using orv::ui::SpockMemoSurface;

namespace {

SpockMemoSurface *memoOf(const TCmSpockMemo *memo)
{
    // The unchecked cast relies on the constructor asking the base for SurfaceKind::Memo.
    return static_cast<SpockMemoSurface *>(memo->Surface());
}

} // namespace

TCmSpockMemo::TCmSpockMemo(QWidget *parent)
    : TCmSpockCustom(parent, SurfaceKind::Memo), m_lines(std::make_unique<TCmMemoStrings>(this))
{
    SetWantReturns(true);
    resize(185, 89);
    SetScrollBars(ssNone);
    SetWordWrap(true);
}

TCmSpockMemo::~TCmSpockMemo() = default;

void TCmSpockMemo::SetLines(const QStringList &lines)
{
    m_lines->Assign(lines);
}

// Each bar is either always shown or always hidden, whatever the text's length.
void TCmSpockMemo::SetScrollBars(TScrollStyle style)
{
    m_scrollBars = style;
    SpockMemoSurface *memo = memoOf(this);
    memo->setVerticalScrollBarPolicy(style == ssVertical || style == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(style == ssHorizontal || style == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAlwaysOff);
}

void TCmSpockMemo::SetWordWrap(bool on)
{
    m_wordWrap = on;
    memoOf(this)->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}
