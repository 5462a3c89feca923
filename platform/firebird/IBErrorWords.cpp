#include "platform/firebird/IBErrorWords.h"

#include "platform/firebird/IBError.h"

namespace orv {

namespace {

struct Words
{
    bool (IBError::*kind)() const;
    const char16_t *text;
};

constexpr Words told[] = {
    {&IBError::isConflict,
     u"Estes dados estão sendo alterados neste momento por outra estação ou por uma sincronização, e a "
     u"alteração não foi feita. Tente novamente em instantes."},
    // A commit whose answer was lost may have landed all the same.
    {&IBError::isConnectionLost,
     u"A conexão com o banco de dados foi perdida. O que estava sendo gravado pode não ter sido salvo: "
     u"confira os dados antes de repetir a operação. A conexão será refeita na próxima operação."},
};

} // namespace

QString wordsForUser(const IBError &error)
{
    for (const Words &words : told)
        if ((error.*words.kind)())
            return QString::fromUtf16(words.text);
    return {};
}

} // namespace orv
