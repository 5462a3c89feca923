/*
 * Turns a few kinds of engine failure into Portuguese sentences for the screen. wordsForUser tests
 * for an object in use first, since that sentence is built around the object's name; the other
 * kinds sit in a table of predicate and fixed text that is walked in order, so the first match
 * wins. An error that matches nothing gives a null string.
 */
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

// An object in use named as the engine names it: its kind, then its name in quotes.
struct Kind
{
    const char16_t *engine;
    const char16_t *told;   // %1: the name
};

constexpr Kind kinds[] = {
    {u"TABLE", u"A tabela %1"},
    {u"VIEW", u"A visão %1"},
    {u"PROCEDURE", u"O procedimento %1"},
};

QString inUse(const QString &named)
{
    // TABLE "CLIENTE" splits at its first space into kind TABLE and name CLIENTE, quotes removed,
    // so the sentence starts with A tabela CLIENTE.
    const qsizetype space = named.indexOf(u' ');
    const QString kind = named.left(space);
    QString name = named.mid(space + 1);
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    QString subject = name.isEmpty() ? QStringLiteral("Um objeto deste banco de dados") : QStringLiteral("O objeto %1").arg(name);
    // A kind outside the table keeps the general subject set above. Testing space stops a lone
    // word, which is then both kind and name, from matching.
    for (const Kind &k : kinds)
        if (space > 0 && kind == QStringView(k.engine))
            subject = QString::fromUtf16(k.told).arg(name);
    return subject
        + QStringLiteral(" está em uso por outro programa, e a alteração não foi feita. Feche os outros programas e "
                         "estações que usam este banco de dados e tente novamente.");
}

} // namespace

QString wordsForUser(const IBError &error)
{
    if (error.isObjectInUse())
        return inUse(error.objectInUse());
    for (const Words &words : told)
        if ((error.*words.kind)())
            return QString::fromUtf16(words.text);
    return {};
}

} // namespace orv
