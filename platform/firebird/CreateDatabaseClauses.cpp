/*
 * Picks the page size and the character set out of the free-text clauses of a database creation,
 * and notes whether they say anything else. The text is first split into words, with a quoted
 * string kept whole, and the constructor then walks the words, each known clause moving the index
 * past its own values.
 */
#include "platform/firebird/CreateDatabaseClauses.h"

#include <algorithm>

namespace orv {

namespace {

// The words are views into clauses, so they are valid no longer than its text.
QList<QStringView> split(const QString &clauses)
{
    QList<QStringView> words;
    for (qsizetype i = 0; i < clauses.size();) {
        if (clauses[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        if (clauses[i] == u'\'' || clauses[i] == u'"') {
            const QChar quote = clauses[i];
            for (end = i + 1; end < clauses.size(); ++end) {
                // A doubled quote belongs to the string: 'it''s' is one word. A string left open
                // runs to the end of the text.
                if (clauses[end] == quote && !(end + 1 < clauses.size() && clauses[end + 1] == quote))
                    break;
                if (clauses[end] == quote)
                    ++end;
            }
            end = std::min(end + 1, clauses.size());
        } else {
            while (end < clauses.size() && !clauses[end].isSpace())
                ++end;
        }
        words << QStringView(clauses).mid(i, end - i);
        i = end;
    }
    return words;
}

bool is(QStringView word, const char *keyword)
{
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Without quotes the word is put in upper case, utf8 becoming UTF8; within quotes case is kept and
// doubled quotes become single.
QString unquoted(QStringView word)
{
    if (word.size() < 2 || (word.front() != u'\'' && word.front() != u'"'))
        return word.toString().toUpper();
    return word.mid(1, word.size() - 2).toString().replace(QString(2, word.front()), QString(word.front()));
}

} // namespace

CreateDatabaseClauses::CreateDatabaseClauses(const QString &clauses)
    : m_words(split(clauses))
{
    const auto at = [this](qsizetype i) { return i < m_words.size() ? m_words[i] : QStringView(); };
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        const QStringView word = m_words[i];
        if (is(word, "USER") || is(word, "PASSWORD")) {
            ++i;   // the server's administrator's, whatever is written
        } else if (is(word, "PAGE_SIZE") || is(word, "PAGESIZE")) {
            // The equals sign is optional: for "PAGE_SIZE = 8192" the index moves by 2, for
            // "PAGE_SIZE 8192" by 1. At the end of the text at() gives an empty word, which fails
            // as a number and sets m_saysMore.
            i += is(at(i + 1), "=") ? 2 : 1;
            bool number = false;
            m_pageSize = at(i).toInt(&number);
            m_saysMore = m_saysMore || !number;
        } else if (is(word, "DEFAULT") && is(at(i + 1), "CHARACTER") && is(at(i + 2), "SET") && !at(i + 3).isEmpty()) {
            m_characterSet = unquoted(at(i + 3)).toLatin1();
            i += 3;
        } else {
            m_saysMore = true;
        }
    }
}

} // namespace orv
