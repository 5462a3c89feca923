/*
 * Builds the user-log texts from a dataset's current record. For a modification, TakeBlobSnapshot
 * must run before the user edits, and its result goes to ChangeLogText, which compares blobs
 * against it and other fields against their old values. The texts must be built while the dataset
 * still holds the old values and its state.
 */
#include "CmLib/ui/entry/ChangeLogText.h"

#include "CmLib/core/framework/OrvText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orv::ui {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString snapshotText(const BlobSnapshot &snapshot, const orv::Field *field)
{
    // Entries are matched by field pointer, so the snapshot must come from the same, still
    // existing field objects. A blob without an entry counts as having been empty.
    for (const auto &[text, taken] : snapshot)
        if (taken == field)
            return text;
    return {};
}

} // namespace

BlobSnapshot TakeBlobSnapshot(const orv::DataSet &dataSet)
{
    BlobSnapshot snapshot;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (const orv::Field *field = dataSet.field(i); field->isBlob())
            snapshot.append({field->asString(), field});
    return snapshot;
}

QString ChangeLogText(const orv::DataSet &dataSet, bool item, const BlobSnapshot &snapshot)
{
    // Any state other than Insert is worded as a modification.
    const bool inserting = dataSet.state() == DataSetState::Insert;
    QString header;
    QString changes;
    if (inserting)
        header = item ? QStringLiteral("Item Inserido:") : QStringLiteral("Registro Inserido");
    else
        header = item ? QStringLiteral("Item Modificado:") : QStringLiteral("Modificado:");
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const orv::Field *field = dataSet.field(i);
        if (!field->visible())
            continue;
        const QString newText = field->asString();
        if (inserting) {
            // A new record has no old value: what it was given is what counts.
            if (!newText.isEmpty())
                changes += QLatin1Char('|') + field->displayLabel() + QLatin1Char(':')
                           + field->textOf(field->oldValue()) + QStringLiteral(">>") + newText;
            continue;
        }
        // A city changed from Rio to Recife gives: Modificado: | "Cidade": "Rio" >> "Recife".
        const QString oldText = field->isBlob() ? snapshotText(snapshot, field) : field->textOf(field->oldValue());
        if (oldText != newText)
            changes += QStringLiteral(" | ") + quoted(field->displayLabel()) + QStringLiteral(": ") + quoted(oldText)
                       + QStringLiteral(" >> ") + quoted(newText);
    }
    if (changes.isEmpty())
        return {};
    // Replaced last, so that breaks inside field texts are covered too.
    return OrvReplaceLineBreaks(header + changes + QLatin1Char('.'), QStringLiteral("</br>"));
}

QString DeleteLogText(const orv::DataSet &dataSet, bool item)
{
    QString text = item ? QStringLiteral("Item Excluído:") : QStringLiteral("Excluído:");
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const orv::Field *field = dataSet.field(i);
        const QString oldText = field->textOf(field->oldValue());
        if (field->visible() && !oldText.isEmpty())
            text += QLatin1Char('|') + field->displayLabel() + QLatin1Char(':') + oldText;
    }
    // Unlike ChangeLogText, this gives a text even when no field had a value.
    return text + QLatin1Char('.');
}

} // namespace orv::ui
