#pragma once

#include "CmLib/core/framework/Collection.h"
#include "CmLib/core/framework/JSONConfigItemStringItem.h"

// The child items of a string item, as written in its value.
class TJSONConfigItemStringList : public orv::CollectionOf<TJSONConfigItemStringItem>
{
};
