#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace orv {

// What the record search of the utility unit needs of a dataset. The data layer adapts its
// datasets to it; the search itself is written once, in OrvLocate.
class LocateCursor
{
public:
    virtual ~LocateCursor() = default;

    // -1 when the dataset has no field of that name.
    virtual int fieldIndex(const QString &name) const = 0;
    virtual bool isStringField(int field) const = 0;
    virtual bool isMemoField(int field) const = 0;
    // The field's display text; a memo's whole text.
    virtual QString fieldText(int field) const = 0;

    virtual QVariant bookmark() const = 0;
    virtual void gotoBookmark(const QVariant &bookmark) = 0;
    virtual void first() = 0;
    virtual void last() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual bool isEmpty() const = 0;

    virtual void disableControls() = 0;
    virtual void enableControls() = 0;
    // Tells the linked controls that the cursor moved.
    virtual void cursorMoved() = 0;
};

} // namespace orv
