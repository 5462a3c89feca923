#pragma once

#include "boleto/core/CobrancaTypes.h"

#include <QtCore/QString>

// The fixed-width field formatter every CNAB field and bank code is written with, and the
// small text and date routines around it.

QString ExtrairDigitos(const QString &text);

// The first width characters, then fill up to width; nothing else is touched.
QString PreencherDireita(const QString &text, int width, QChar fill);

// Upper-cases and trims, folds accents, blanks what a bank file may not hold, then pads
// to exactly width characters (right-aligned keeps the LAST width characters).
QString FormatarCampo(const QString &text, int width, bool leftAligned, QChar fill);

namespace orv {
// The two forms the banks' rules use most: a number right-aligned with "0", a text
// left-aligned with " ".
inline QString right0(const QString &value, int width) { return FormatarCampo(value, width, false, u'0'); }
inline QString left(const QString &value, int width) { return FormatarCampo(value, width, true, u' '); }
} // namespace orv

// Whole days from `earlier` to `later`, truncated toward zero (negative when `later` is the
// earlier date). Each date is checked as its field (`campoLater`, `campoEarlier`) is when
// written: outside the years 1 to 9999, or no number at all, it fails with that field's message.
int DiasEntreDatas(orv::DateTime later, const char *campoLater, orv::DateTime earlier, const char *campoEarlier);

namespace orv {

// FormatarCampo into a caller's buffer of width characters; the record writer uses it to
// build a line without temporary strings.
void formatarCampoInto(QChar *out, QStringView text, int width, bool leftAligned, QChar fill);

// The character FormatarCampo writes for one input character (after upper-casing).
QChar campoChar(QChar c);

// The part of a text FormatarCampo aligns: without the blanks and control characters at its ends
// (C0, the space, DEL, C1 and the no-break space).
QStringView aparadoCampo(QStringView text);

// Whether every character of the text is a digit "0" to "9" (an empty text is).
bool soDigitos(QStringView text);

} // namespace orv
