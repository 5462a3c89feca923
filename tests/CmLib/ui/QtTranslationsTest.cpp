#include "CmLib/ui/common/Application.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Qt's own words in its standard dialogs, as the user reads them.
TEST(QtTranslations, TheStandardDialogsSpeakPortuguese)
{
    const struct
    {
        const char *context;
        const char *english;
        QString portuguese;
    } words[] = {
        {"QFileDialog", "Look in:", QStringLiteral("Procurar em:")},
        {"QFileDialog", "File &name:", QStringLiteral("&Nome do arquivo:")},
        {"QPrintDialog", "Print to File (PDF)", QStringLiteral("Imprimir para arquivo (PDF)")},
        {"QPlatformTheme", "Cancel", QStringLiteral("Cancelar")},
    };
    ASSERT_TRUE(orv::ui::installQtTranslations());
    EXPECT_TRUE(orv::ui::installQtTranslations());   // a second call loads nothing again
    EXPECT_EQ(qApp->findChildren<QTranslator *>().size(), 1);
    for (const auto &word : words)
        EXPECT_EQ(QCoreApplication::translate(word.context, word.english).toStdString(), word.portuguese.toStdString());

    // A file dialog made after the call. It keeps its state in the user's settings when it
    // goes: those of a folder of the test's own, not the user's.
    const QTemporaryDir settings;
    const std::optional<QByteArray> userSettings =
        qEnvironmentVariableIsSet("XDG_CONFIG_HOME") ? std::optional(qgetenv("XDG_CONFIG_HOME")) : std::nullopt;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        if (userSettings)
            qputenv("XDG_CONFIG_HOME", *userSettings);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    QFileDialog dialog(nullptr, QStringLiteral("Salvar"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_TRUE(lookIn);
    EXPECT_EQ(lookIn->text().toStdString(), words[0].portuguese.toStdString());

    // The other tests read Qt's own words.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

} // namespace
