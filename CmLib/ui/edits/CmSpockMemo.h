#pragma once

#include "CmLib/ui/edits/CmSpockCustom.h"

#include <memory>

class TCmMemoStrings;

// The multi-line data-aware edit: Enter types a line break (the window's Enter navigation
// leaves it alone), Ctrl+Enter still opens its list or lookup; its lines are offered as a
// string list working on the edit itself.
class TCmSpockMemo : public TCmSpockCustom
{
    Q_OBJECT

public:
    explicit TCmSpockMemo(QWidget *parent = nullptr);
    ~TCmSpockMemo() override;

    TCmMemoStrings *Lines() const { return m_lines.get(); }
    void SetLines(const QStringList &lines);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle style);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);

private:
    std::unique_ptr<TCmMemoStrings> m_lines;
    TScrollStyle m_scrollBars = ssNone;
    bool m_wordWrap = true;
};
