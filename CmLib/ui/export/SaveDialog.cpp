/*
 * Turns a component's settings into a request for the process's save presenter and the answer into
 * a final file name. Execute converts the filters to Qt's form, completes the name with
 * nameWithExtension and, if asked to, confirms a replacement. The stored name and filter index
 * change only once all of that has passed.
 */
#include "CmLib/ui/export/SaveDialog.h"

#include "CmLib/ui/export/ReplaceQuestion.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace orv {

namespace {

// The extension a pattern gives a name ("*.txt": "txt"); none for wildcards ("*.*", "*").
QString patternExtension(const QString &pattern)
{
    // Accepts a star, a dot and one plain extension; "*.tar.gz" and "*.x?" do not match and give
    // none.
    static const QRegularExpression concrete(QStringLiteral("^\\*\\.([^*?.;]+)$"));
    const QRegularExpressionMatch match = concrete.match(pattern.trimmed());
    return match.hasMatch() ? match.captured(1) : QString();
}

QStringList filterPatterns(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList patterns;
    // Patterns sit at the odd places of the split: "A|*.a|B|*.b" gives "*.a" and "*.b".
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts[i];
    return patterns;
}

} // namespace

SaveDialog::SaveDialog(QObject *owner) : QObject(owner)
{
}

SaveDialog::~SaveDialog() = default;

// Rebuilds each pair so that its patterns stand in the final parentheses: "Texto
// (*.txt)|*.txt;*.log" becomes "Texto (*.txt *.log)". A last caption without patterns is dropped.
QStringList SaveDialog::qtFilters(const QString &filter)
{
    // Qt reads a filter's patterns from the parentheses at the end of its caption.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        // A caption often lists its patterns already; left in, they would appear twice.
        caption.remove(trailingPatterns);
        filters << caption + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    }
    return filters;
}

// Leaves a name with any suffix alone, even if it differs from the filter's. For "lista" and
// filter 1 with "*.txt;*.log" the first pattern counts, giving "lista.txt".
QString SaveDialog::nameWithExtension(const QString &chosen, int filterIndex) const
{
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    const QStringList patterns = filterPatterns(m_filter);
    QString extension;
    // The index counts from 1; 0, or one past the last filter, falls through to the default
    // extension.
    if (filterIndex >= 1 && filterIndex <= patterns.size())
        extension = patternExtension(patterns[filterIndex - 1].section(u';', 0, 0));
    // Takes the default as "txt" or "*.txt". An empty one becomes "*.", which matches nothing, so
    // the name stays as chosen.
    if (extension.isEmpty())
        extension = patternExtension(m_defaultExt.startsWith(u'*') ? m_defaultExt : QStringLiteral("*.") + m_defaultExt);
    return extension.isEmpty() ? chosen : chosen + u'.' + extension;
}

bool SaveDialog::Execute()
{
    SaveDialogRequest request;
    request.filter = qtFilters(m_filter).join(QStringLiteral(";;"));
    request.title = m_title;
    request.filterIndex = m_filterIndex;
    request.acceptLabel = m_acceptLabel;
    const std::optional<SaveDialogAnswer> answer = SaveDialogPresenter::current()->present(request);
    if (!answer)
        return false;
    const QString fileName = nameWithExtension(answer->fileName, answer->filterIndex);
    // Tests the completed name, the one the caller will write. A No ends Execute just as a cancel
    // does, without showing the dialog again.
    if (m_overwritePrompt && !confirmFileReplace(fileName))
        return false;
    m_fileName = fileName;
    m_filterIndex = answer->filterIndex;
    return true;
}

} // namespace orv
