#pragma once

#include "CmLib/core/framework/IOrvObject.h"

// Writes an object's properties as JSON text and fills them back from JSON text.
class IOrvJSON : public virtual IOrvObject
{
public:
    // The text last given to SetJSON.
    virtual QString GetJSON() const = 0;
    // Keeps the text and fills the object from it; text that is no JSON changes nothing.
    virtual void SetJSON(const QString &text) = 0;
    // The object as it is now.
    virtual QString ToJSON() const = 0;
};
