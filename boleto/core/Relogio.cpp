/*
 * Gives the current time, or one fixed moment shared by all threads until it is released. NaN
 * stands for no fixed moment.
 */
#include "boleto/core/Relogio.h"

#include "platform/rtl/DateTime.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace orv::cnab {
namespace {

std::atomic<DateTime> g_fixado{std::numeric_limits<DateTime>::quiet_NaN()};

} // namespace

DateTime Relogio::agora()
{
    const DateTime fixado = g_fixado.load();
    // isnan is needed because NaN never equals itself.
    return std::isnan(fixado) ? orv::now() : fixado;
}

DateTime Relogio::hoje()
{
    // The whole part is the day: 45000.75 gives 45000.
    return std::floor(agora());
}

void Relogio::fixar(DateTime momento)
{
    g_fixado.store(momento);
}

void Relogio::soltar()
{
    g_fixado.store(std::numeric_limits<DateTime>::quiet_NaN());
}

} // namespace orv::cnab
