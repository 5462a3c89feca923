#pragma once

#include <QtCore/QString>

namespace orv {
class Field;
}

// The CNPJ/CPF column of a dataset that has an integer field TIPOPESSOA (1 person, 2 company,
// 3 other): shown in the person's or the company's mask, edited and stored as bare digits.
namespace CnpjCpf {

// Text handler: for display the stored digits laid into the kind's mask; for editing the
// stored value cut to the kind's length; other kinds show the stored value. A value
// without any digit shows as empty.
void GetText(orv::Field *sender, QString &text, bool displayText);

// The display text alone, for a stored value and its kind (a printed document shows it too).
QString DisplayText(const QString &stored, int tipoPessoa);

// Entry handler: a person keeps the first 11 digits typed, a company the first 14 (other
// characters dropped); kind 3 stores the text as typed; any other kind leaves the field.
void SetText(orv::Field *sender, const QString &text);

} // namespace CnpjCpf
