#include "platform/rtl/BrazilianLocale.h"

#include <QtCore/QByteArray>
#include <QtCore/QLocale>

namespace orv {

namespace {

constexpr char LocaleVariable[] = "LC_ALL";
constexpr char Brazilian[] = "pt_BR.UTF-8";

} // namespace

void useBrazilianLocale()
{
    // The file dialogs write dates and sizes in Qt's system locale, which Qt reads from the
    // environment the first time any locale is built (the default one included). The
    // environment names Brazil for that moment only, so that the C runtime (which the
    // application object sets up from it) and the programs started later see the machine's own.
    const bool wasSet = qEnvironmentVariableIsSet(LocaleVariable);
    const QByteArray was = qgetenv(LocaleVariable);
    qputenv(LocaleVariable, Brazilian);
    QLocale::system();
    if (wasSet)
        qputenv(LocaleVariable, was);
    else
        qunsetenv(LocaleVariable);

    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace orv
