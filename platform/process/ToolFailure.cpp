/*
 * Matches a tool's exit code and words against a table of known failures.
 */
#include "platform/process/ToolFailure.h"

namespace orv {

ToolFailure explainToolFailure(std::span<const KnownToolFailure> known, int exitCode, const QString &said,
                               const QString &otherwise)
{
    // The order counts: an entry with -1 and an empty phrase matches everything, so later ones are
    // never reached.
    for (const KnownToolFailure &k : known) {
        const QString phrase = QString::fromUtf16(k.phrase);
        if ((k.exitCode < 0 || k.exitCode == exitCode) && (phrase.isEmpty() || said.contains(phrase, Qt::CaseInsensitive)))
            return {QString::fromUtf16(k.reason), said};
    }
    return {otherwise, said};
}

} // namespace orv
