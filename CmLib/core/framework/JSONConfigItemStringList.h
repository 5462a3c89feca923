#pragma once

#include "Collection.h"
#include "JSONConfigItemStringItem.h"

// The child items of a string item, as written in its value.
class TJSONConfigItemStringList : public orv::CollectionOf<TJSONConfigItemStringItem>
{
};
