// regsvr32: loads a library and calls its DllRegisterServer, or with /u its
// DllUnregisterServer. /s keeps it silent; otherwise the outcome is printed (in place of
// Windows's message box). Exit codes are regsvr32's own. A GUI application, as on Windows
// (drawn offscreen without a display), so that the library may show its messages.

#include "platform/process/GuiPlatform.h"
#include "platform/process/PlatformFileName.h"
#include "platform/rtl/BrazilianLocale.h"

#include <QtCore/QLibrary>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

enum ExitCode { Ok = 0, FailArgs = 1, FailLoad = 3, FailEntry = 4, FailRegister = 5 };

void show(bool silent, const QString &text)
{
    if (silent)
        return;
    std::fputs((text + u'\n').toLocal8Bit().constData(), stdout);
}

bool isSwitch(const QString &argument, QChar letter)
{
    return argument.size() == 2 && (argument[0] == u'/' || argument[0] == u'-')
        && argument[1].toLower() == letter;
}

// A switch is one letter after "/" or "-"; anything longer is a path.
bool isOption(const QString &argument)
{
    return argument.size() == 2 && (argument[0] == u'/' || argument[0] == u'-');
}

} // namespace

int main(int argc, char *argv[])
{
    orv::useOffscreenWithoutDisplay();
    orv::useBrazilianLocale();
    QApplication app(argc, argv);
    bool unregister = false, silent = false;
    QString library;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (isSwitch(argument, u'u'))
            unregister = true;
        else if (isSwitch(argument, u's'))
            silent = true;
        else if (library.isEmpty() && !isOption(argument))
            library = argument;
        else {
            show(silent, QStringLiteral("Opção de linha de comando não reconhecida: \"%1\"").arg(argument));
            return FailArgs;
        }
    }
    if (library.isEmpty()) {
        show(silent, QStringLiteral("Uso: regsvr32 [/u] [/s] <biblioteca>"));
        return FailArgs;
    }

    QLibrary module(orv::platformFileName(library));
    if (!module.load()) {
        show(silent, QStringLiteral("Falha ao carregar o módulo \"%1\".\n%2").arg(library, module.errorString()));
        return FailLoad;
    }
    const char *entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    using Entry = int32_t (*)();
    const auto fn = reinterpret_cast<Entry>(module.resolve(entry));
    if (!fn) {
        show(silent, QStringLiteral("O módulo \"%1\" foi carregado, mas o ponto de entrada %2 não foi encontrado.")
                         .arg(library, QLatin1StringView(entry)));
        return FailEntry;
    }
    const int32_t result = fn();
    if (result != 0) {
        show(silent, QStringLiteral("O módulo \"%1\" foi carregado, mas a chamada de %2 falhou com o código de erro 0x%3.")
                         .arg(library, QLatin1StringView(entry))
                         .arg(uint32_t(result), 8, 16, QLatin1Char('0')));
        return FailRegister;
    }
    show(silent, QStringLiteral("%1 em %2 teve êxito.").arg(QLatin1StringView(entry), library));
    return Ok;
}
