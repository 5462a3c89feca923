#pragma once

#include "CmLib/core/framework/IOrvJSON.h"

class TJSONConfigItemStringList;

// The JSON form of a string item's children.
class IJSONConfigItemString : public virtual IOrvJSON
{
public:
    virtual TJSONConfigItemStringList &GetList() = 0;
};
