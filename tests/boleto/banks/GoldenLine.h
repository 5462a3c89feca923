#pragma once

#include "tests/boleto/TestSupport.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Expected lines are written here by hand, piece by piece from the bank's layout table;
// nothing of the code under test takes part.
namespace golden {

struct Piece
{
    int position;   // 1-based, as the tables give it
    QString text;
};

inline QString sp(int n) { return QString(n, u' '); }
inline QString zs(int n) { return QString(n, u'0'); }
// A text left-aligned in its field (the caller writes it already in upper case).
inline QString txt(const QString &s, int width) { return s + sp(width - static_cast<int>(s.size())); }
// Digits right-aligned with zeros.
inline QString num(const QString &s, int width) { return zs(width - static_cast<int>(s.size())) + s; }

// A table's UTF-16 text for a failure message.
inline std::string str(const char16_t *s) { return QString::fromUtf16(s).toStdString(); }

// Joins the pieces; each must start where the previous ended, and the line must come out
// `length` characters long, so a slip in the expected line shows at once.
inline QString line(int length, std::initializer_list<Piece> pieces)
{
    QString out;
    for (const Piece &p : pieces) {
        EXPECT_EQ(p.position, out.size() + 1) << "expected piece at " << p.position;
        out += p.text;
    }
    EXPECT_EQ(out.size(), length);
    return out;
}

// For reader input: pieces at their positions, blanks between them.
inline QString sparse(int length, std::initializer_list<Piece> pieces)
{
    QString out(length, u' ');
    for (const Piece &p : pieces)
        out.replace(p.position - 1, p.text.size(), p.text);
    return out;
}

// Reports the first differing position rather than two 400-character strings.
inline ::testing::AssertionResult sameLine(const QString &actual, const QString &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "length " << actual.size() << " instead of " << expected.size()
                                             << "\n  actual:   [" << actual.toStdString() << "]"
                                             << "\n  expected: [" << expected.toStdString() << "]";
    qsizetype i = 0;
    while (actual[i] == expected[i])
        ++i;
    return ::testing::AssertionFailure() << "differs at position " << (i + 1) << ": actual ["
                                         << actual.mid(i, 20).toStdString() << "] expected ["
                                         << expected.mid(i, 20).toStdString() << "]";
}

} // namespace golden
