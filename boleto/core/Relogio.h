#pragma once

#include "boleto/core/CobrancaTypes.h"

// The one clock of the bank modules: every rule that reads today's date or the time of day
// (a file's date, a sequence by the day) asks it, so a test can set it.
namespace orv::cnab {

class Relogio
{
public:
    static DateTime agora();
    static DateTime hoje();   // today at 00:00

    // Until soltar(), the clock reads this moment.
    static void fixar(DateTime momento);
    static void soltar();
};

// The clock set for a scope.
class RelogioFixo
{
public:
    explicit RelogioFixo(DateTime momento) { Relogio::fixar(momento); }
    ~RelogioFixo() { Relogio::soltar(); }
    RelogioFixo(const RelogioFixo &) = delete;
    RelogioFixo &operator=(const RelogioFixo &) = delete;
};

} // namespace orv::cnab
