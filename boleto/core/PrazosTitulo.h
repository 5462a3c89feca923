#pragma once

class TgbTitulo;

// The days the writers count from a title's due date: to its protest and to its write-off,
// DiasEntreDatas of the two dates, each checked as its field (a date of no year the file can
// write fails with that field's message).
namespace orv::cnab {

int diasAteProtesto(const TgbTitulo &titulo);
int diasAteBaixa(const TgbTitulo &titulo);

} // namespace orv::cnab
