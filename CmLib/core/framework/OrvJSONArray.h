#pragma once

#include <QtCore/QObject>

// The base of property values that are written as JSON arrays.
class TOrvJSONArray : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int GetCount() const = 0;
    virtual void SetCount(int count) = 0;
    // Empties every element and keeps the count.
    void ClearItems();
};
