/*
 * Offers the records of a dataset as a list of text rows and leaves the dataset on the one picked.
 */
#include "tests/CmLib/ui/sample/SampleLookUp.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QtWidgets/QInputDialog>

const TFormClass SampleLookUpForm = [](QWidget *) { return nullptr; };

bool SampleLookUp(orv::DataSet *dataSet, const QString &showFields, const QString &caption, const TFormClass &,
                  const TFormClass &)
{
    const QStringList fields = showFields.split(u';', Qt::SkipEmptyParts);
    QStringList rows;
    for (int recNo = 1; recNo <= dataSet->recordCount(); ++recNo) {
        // The scope lasts one pass, so the texts below are read while it holds record recNo.
        orv::DataSet::RecordScope record(dataSet, recNo);
        QStringList texts;
        for (const QString &field : fields)
            texts << dataSet->fieldByName(field)->text();
        rows << texts.join(QStringLiteral(" - "));
    }
    bool chosen = false;
    const QString row = QInputDialog::getItem(nullptr, caption, showFields, rows, 0, false, &chosen);
    // Rows count from 0 and records from 1, so row 2 is record 3. Cancelling leaves the position
    // alone.
    if (chosen)
        dataSet->setRecNo(int(rows.indexOf(row)) + 1);
    return chosen;
}
