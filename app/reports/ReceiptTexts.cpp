#include "ReceiptTexts.h"

#include "MD5.h"

namespace {

constexpr int observationWidth = 128;

QString layIntoMask(const QString &digits, QStringView mask)
{
    QString text;
    int next = 0;
    for (const QChar c : mask)
        text += c == QLatin1Char('9') ? (next < digits.size() ? digits.at(next++) : QLatin1Char(' ')) : c;
    return text;
}

} // namespace

QString ReceiptAuthentication(int protocolNumber)
{
    const QString hex = MD5Print(MD5String(QString::number(protocolNumber))).toLower();
    QStringList groups;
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

QString CnpjCpfText(const QString &stored, int tipoPessoa)
{
    QString digits;
    for (const QChar c : stored)
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        return {};
    switch (tipoPessoa) {
    case 1:
        return layIntoMask(digits.left(11), u"999.999.999-99");
    case 2:
        return layIntoMask(digits.left(14), u"99.999.999/9999-99");
    default:
        return stored;
    }
}
