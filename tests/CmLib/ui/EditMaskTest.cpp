#include "CmLib/ui/edits/EditMask.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using orv::ui::EditMask;
using orv::ui::maskedText;
using orv::ui::translateEditMask;

// The masks of the window layouts: what Qt is told, and what the edit reads back after the
// user typed the digits (Qt's own text() would keep the literals, or read "//" when empty).
TEST(EditMaskTest, LayoutMasksInQtsTermsAndTheTextTheyAnswer)
{
    struct Case {
        const char *mask;
        const char *qtMask;
        const char *typed;
        const char *text;
    };
    const Case cases[] = {
        {"999.999.999-99;0; ", "000.000.000-00; ", "12345678901", "12345678901"},               // CPF, literals not kept
        {"99.999.999/9999-99;0; ", "00.000.000/0000-00; ", "11222333000181", "11222333000181"}, // CNPJ
        {"!99/99/9999;1;_", "00/00/0000;_", "05032024", "05/03/2024"},                           // a date, literals kept
        {"!99/99/9999;1;_", "00/00/0000;_", "", ""},                                             // empty reads empty
        {"00000-000;0;_", "99999-999;_", "01310100", "01310100"},                                // CEP: required digits
        {"00000-000;1;_", "99999-999;_", "0131", "0131 -   "},                                   // blanks as spaces
        {">LL;0;_", ">AA;_", "sp", "SP"},                                                        // upper case letters
        {"<>AAA;0;_", "!NNN;_", "a1B", "a1B"},
        {"\\D\\H-00;1;_", "\\D\\H-99;_", "42", "DH-42"},                                         // literals Qt would read
        {"(99) 9999-9999;0;_", "(00) 0000-0000;_", "1133334444", "1133334444"},
    };
    for (const Case &c : cases) {
        const EditMask mask = translateEditMask(QString::fromLatin1(c.mask));
        EXPECT_EQ(mask.inputMask, QString::fromLatin1(c.qtMask)) << c.mask;
        QLineEdit edit;
        edit.setInputMask(mask.inputMask);
        edit.setCursorPosition(0);
        edit.insert(QString::fromLatin1(c.typed));
        EXPECT_EQ(maskedText(mask, edit.displayText()), QString::fromLatin1(c.text)) << c.mask << " typed " << c.typed;
    }
}

TEST(EditMaskTest, NoMaskAndTheSettingsFields)
{
    EXPECT_TRUE(translateEditMask(QString()).isEmpty());
    const EditMask date = translateEditMask(QStringLiteral("99/99/99"));
    EXPECT_TRUE(date.saveLiterals);
    EXPECT_EQ(date.blank, u'_');
    const EditMask plain = translateEditMask(QStringLiteral("000;0; "));
    EXPECT_FALSE(plain.saveLiterals);
    EXPECT_EQ(plain.blank, u' ');
}
