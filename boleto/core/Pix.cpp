/*
 * Builds the text of a PIX QR code: fields of a two-digit id, a two-digit length and a value, one
 * after another, closed by a checksum over all that precedes it.
 */
#include "boleto/core/Pix.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabValues.h"

#include "platform/rtl/Windows1252.h"

namespace {

QString len2(const QString &value)
{
    // Padded to two digits: 5 characters give "05". A value over 99 characters would give three
    // digits and shift every field after it.
    return QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0'));
}

QString amountText(orv::Currency amount)
{
    // Two decimals, rounded as a printed amount is.
    const std::int64_t cents = orv::cnab::toDisplayCents(amount);
    // Negated as unsigned, since the lowest int64 has no positive counterpart. -1234 cents print
    // as "-12.34" and 5 cents as "0.05".
    const std::uint64_t abs = cents < 0 ? -static_cast<std::uint64_t>(cents) : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(abs / 100)
        .arg(abs % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

std::uint16_t CalcularCRC16(const QString &text)
{
    std::uint16_t crc = 0xFFFF;
    for (QChar ch : text) {
        // Each byte enters at the high end and its bits leave from the top; "123456789" gives
        // 0x29B1.
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(orv::toWindows1252(ch))) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

QString CalcularCRC16Hex(const QString &text)
{
    // Always four digits, as the "04" in "6304" announces: 0xAB becomes "00AB".
    return QStringLiteral("%1").arg(CalcularCRC16(text), 4, 16, QLatin1Char('0')).toUpper();
}

QString GerarPayloadPix(const QString &location, orv::Currency amount)
{
    if (location.size() > kMaxPixLocation)
        throw orv::BoletoError(
            QStringLiteral("A localização PIX tem %1 caracteres; o máximo é %2")
                .arg(location.size())
                .arg(kMaxPixLocation));
    // Id, length and name take 18 characters and the location's own id and length 4, so 77 more
    // make exactly 99.
    const QString merchant = QStringLiteral("0014br.gov.bcb.pix25") + len2(location) + location;
    const QString value = amountText(amount);
    const QString payload = QStringLiteral("00020101021226") + len2(merchant) + merchant
                            + QStringLiteral("52040000") + QStringLiteral("5303986")
                            + QStringLiteral("54") + len2(value) + value
                            + QStringLiteral("5802BR") + QStringLiteral("5903PIX")
                            + QStringLiteral("6006Cidade") + QStringLiteral("6207")
                            + QStringLiteral("0503***") + QStringLiteral("6304");
    // The checksum also covers "6304", its own id and length, so these must already be in the
    // payload.
    return payload + CalcularCRC16Hex(payload);
}
