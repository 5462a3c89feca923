#pragma once

#include "boleto/core/CobrancaTypes.h"

#include <QtCore/QString>

#include <cstdint>

// CRC-16/CCITT-FALSE over the Windows-1252 bytes of the text (the CRC of EMV QR codes).
std::uint16_t CalcularCRC16(const QString &text);
QString CalcularCRC16Hex(const QString &text);

// The longest location a payload holds: the merchant-account field stays within 99 characters.
inline constexpr int kMaxPixLocation = 77;

// The PIX "BR Code" payload of a dynamic QR code for a payment location and an amount.
// A location longer than 77 characters cannot be encoded and fails.
QString GerarPayloadPix(const QString &location, orv::Currency amount);
