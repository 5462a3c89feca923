/*
 * Works out receipt texts from plain values, with no state and no database, so each function gives
 * the same text for the same arguments.
 */
#include "app/reports/ReceiptTexts.h"

#include "CmLib/core/framework/MD5.h"

namespace {

constexpr int observationWidth = 128;

} // namespace

QString ReceiptAuthentication(int protocolNumber)
{
    // The digest is taken over the decimal text without padding: protocol 1234 hashes "1234".
    const QString hex = MD5Print(MD5String(QString::number(protocolNumber))).toLower();
    QStringList groups;
    // The 32 hex digits make eight groups of four; groups 0 to 3 go before the blank, 4 to 7 after
    // it.
    for (int i = 0; i < 8; ++i)
        groups << hex.mid(i * 4, 4);
    return groups.mid(0, 4).join(QLatin1Char('-')) + QLatin1Char(' ') + groups.mid(4).join(QLatin1Char('-'));
}

QStringList WrapObservationLines(const QString &text)
{
    QStringList printed;
    const QString normalized = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (QString line : normalized.split(QLatin1Char('\n'))) {
        while (line.size() > observationWidth) {
            // The last break character among the first 128, at position 2 or later.
            int at = -1;
            // Position 0 is left out because a break there would print an empty piece. With 130
            // characters and the last break at 100, 100 are printed and 29 remain, the break
            // character being dropped. Each pass shortens the line, so the loop ends.
            for (int i = observationWidth - 1; i >= 1; --i)
                if (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('-') || line.at(i) == QLatin1Char('/')) {
                    at = i;
                    break;
                }
            if (at < 0) {
                printed << line.left(observationWidth);
                line = line.mid(observationWidth);
            } else {
                printed << line.left(at);
                line = line.mid(at + 1);
            }
        }
        if (!line.isEmpty())
            printed << line;
    }
    return printed;
}

QString CopyLabel(int copy, bool continuation)
{
    return QString::number(copy) + (continuation ? QStringLiteral("ºVia-") : QStringLiteral("ºVIA-"))
           + (copy == 1 ? QStringLiteral("CLIENTE") : QStringLiteral("ARQUIVO"));
}

QString RoutesText(const QStringList &titles, bool continuation)
{
    QString text;
    for (const QString &title : titles)
        text += title + (continuation ? QLatin1Char('/') : QLatin1Char('\r'));
    return text;
}
