#pragma once

#include "app/reports/ReceiptData.h"

// Texts of a receipt page shared by the graphic and the text layout.

// "Pág.: 1/2"
QString PageLabel(const ReceiptPage &page);

// The phone line of the receipt's foot.
QString CompanyPhoneLine(const QString &ddd, const QString &telefone, const QString &dddFax, const QString &fax);

// The delivery and pickup boxes: "[ X ] SAIDA" and "[    ] ENTRADA" on the graphic page,
// "[X] SAIDA" and "[ ] ENTRADA" on the text page; the pickup ("RETIRADA" = "S") crosses ENTRADA.
QString SaidaLabel(const ReceiptPage &page, bool textMode);
QString EntradaLabel(const ReceiptPage &page, bool textMode);
