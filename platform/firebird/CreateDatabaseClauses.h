#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

namespace orv {

// The rest of a CREATE DATABASE statement, after the file's name, read as the client library
// reads it: words, and quoted strings ('...' or "...", a quote doubled inside). A file of this
// machine is made through the lock folder's server with a parameters block (which carries the
// line's settings, as a statement cannot): what that block can say, the page size and the
// default character set, is taken from the clauses; any other clause is said afterwards by the
// statement itself on the new database, as the library does.
class CreateDatabaseClauses
{
public:
    explicit CreateDatabaseClauses(const QString &clauses);

    // Each word or quoted string, a view into the text given.
    const QList<QStringView> &words() const { return m_words; }
    // 0 when not given.
    int pageSize() const { return m_pageSize; }
    // Empty when not given.
    QByteArray characterSet() const { return m_characterSet; }
    // A clause the parameters block cannot say (a secondary file, a collation, ...).
    bool saysMore() const { return m_saysMore; }

private:
    QList<QStringView> m_words;
    int m_pageSize = 0;
    QByteArray m_characterSet;
    bool m_saysMore = false;
};

} // namespace orv
