/*
 * Adapts a dataset to the LocateCursor interface, so that code written against that interface can
 * walk records and read field texts without knowing the dataset class. It adds no state beyond a
 * reference to the dataset.
 */
#pragma once

#include "CmLib/core/framework/LocateCursor.h"

namespace orv {

class DataSet;

// A dataset as the record search of the utilities (OrvLocateNext, OrvLocatePrior) sees it.
class DataSetLocateCursor : public LocateCursor
{
public:
    explicit DataSetLocateCursor(DataSet &dataSet) : m_dataSet(dataSet) {}

    int fieldIndex(const QString &name) const override;
    bool isStringField(int field) const override;
    bool isMemoField(int field) const override;
    QString fieldText(int field) const override;

    QVariant bookmark() const override;
    void gotoBookmark(const QVariant &bookmark) override;
    void first() override;
    void last() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    bool bof() const override;
    bool isEmpty() const override;

    void disableControls() override;
    void enableControls() override;
    void cursorMoved() override;

private:
    // Not owned: the dataset must outlive this cursor.
    DataSet &m_dataSet;
};

} // namespace orv
