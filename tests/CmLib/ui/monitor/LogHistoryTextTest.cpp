#include "CmLib/ui/monitor/LogHistoryText.h"

#include <gtest/gtest.h>

namespace {

using orv::monitor::LogHistoryText;

TEST(LogHistoryText, TheLogsLinesAndItsToken)
{
    const struct {
        const char *log;
        const char *token;
        const char *logText;
        const char *historyText;
    } cases[] = {
        // Rows written by this system carry the all-zero token: no token line.
        {"Modificado: | \"Nome\": \"A\" >> \"B\".", "{00000000-0000-0000-0000-000000000000}",
         "Modificado: \r\n \"Nome\": \"A\" >> \"B\".", "Modificado: \r\n \"Nome\": \"A\" >> \"B\"."},
        // One leading "|" goes; the others break the lines.
        {"|Registro Inserido|Nome:>>Ana|UF:>>SP", "", "Registro Inserido\r\nNome:>>Ana\r\nUF:>>SP",
         "Registro Inserido\r\nNome:>>Ana\r\nUF:>>SP"},
        {"||a", nullptr, "\r\na", "\r\na"},
        // Another program's token, with or without braces, in any case.
        {"Impressão", " {8f14e45f-ceea-467a-9575-3b8d3c0a1e2b} ", "Impressão",
         "Impressão\r\nTOKEN: {8F14E45F-CEEA-467A-9575-3B8D3C0A1E2B}"},
        {"Impressão", "8f14e45f-ceea-467a-9575-3b8d3c0a1e2b", "Impressão",
         "Impressão\r\nTOKEN: {8F14E45F-CEEA-467A-9575-3B8D3C0A1E2B}"},
        // A damaged token reads as none.
        {"Excluído:|Nome:Ana.", "{8f14e45f-ceea-467a-9575}", "Excluído:\r\nNome:Ana.", "Excluído:\r\nNome:Ana."},
        {"Excluído:|Nome:Ana.", "não é um GUID", "Excluído:\r\nNome:Ana.", "Excluído:\r\nNome:Ana."},
    };
    for (const auto &c : cases) {
        const QString log = QString::fromUtf8(c.log);
        EXPECT_EQ(LogHistoryText::logText(log), QString::fromUtf8(c.logText)) << c.log;
        EXPECT_EQ(LogHistoryText::historyText(log, QString::fromUtf8(c.token)), QString::fromUtf8(c.historyText))
            << c.log << " / " << (c.token ? c.token : "(null)");
    }
    EXPECT_EQ(LogHistoryText::fullName(QStringLiteral("Renata"), QStringLiteral("Carvalho")), QStringLiteral("Renata Carvalho"));
}

} // namespace
