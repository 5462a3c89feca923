#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TCmSpockMemo;

// The lines of a memo edit as a string list that works on the edit itself and holds no lines
// of its own. A line is a paragraph of the text (word wrap does not make lines).
class TCmMemoStrings
{
public:
    explicit TCmMemoStrings(TCmSpockMemo *memo) : m_memo(memo) {}

    // The number of lines; a last line that is empty does not count.
    int Count() const;
    // Line i, at most 4096 characters.
    QString Get(int index) const;
    void Put(int index, const QString &text);
    void Insert(int index, const QString &text);
    void Add(const QString &text) { Insert(Count(), text); }
    void Delete(int index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    QString Text() const;
    void SetText(const QString &text);
    void Assign(const QStringList &lines);
    QStringList ToList() const;

private:
    TCmSpockMemo *m_memo;
    int m_updating = 0;
};
