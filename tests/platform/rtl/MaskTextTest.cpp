#include "platform/rtl/MaskText.h"

#include <gtest/gtest.h>

TEST(FormatMaskText, LaysValuesIntoMasks)
{
    struct Case { const char16_t *mask; const char16_t *value; const char16_t *expected; };
    const Case cases[] = {
        // literals not stored: the characters fill the placeholders from the left
        {u"999.999.999-99;0; ", u"28461593006", u"284.615.930-06"},
        {u"999.999.999-99;0; ", u"284", u"284.   .   -  "},
        {u"99.999.999/9999-99;0; ", u"04712358000106", u"04.712.358/0001-06"},
        {u"99.999.999/9999-99;0; ", u"", u"  .   .   /    -  "},
        {u"99999-999;0;_", u"0131", u"0131_-___"},
        {u"00:00;0", u"1230", u"12:30"},
        {u"9-9;0; ", u"12345", u"1-2"},    // characters beyond the mask are dropped
        // literals stored: each placeholder takes the character at its own position
        {u"99999-999;1;_", u"01310-200", u"01310-200"},
        {u"99999-999;1;_", u"01310", u"01310-___"},
        {u"99/99", u"1234", u"12/4_"},     // no fields: literals stored, blank "_"
        // escapes, blanks and case shifts
        {u"\\(99\\) 9999;0; ", u"113272", u"(11) 3272"},
        {u"99_99;0;*", u"12", u"12 **"},
        {u">LL<ll<>L;0; ", u"abCDe", u"ABcde"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orv::formatMaskText(QString::fromUtf16(c.mask), QString::fromUtf16(c.value)),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.mask).toStdString() << " <- " << QString::fromUtf16(c.value).toStdString();
}
