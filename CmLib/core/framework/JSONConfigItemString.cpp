/*
 * Ties the JSON conversion to a child list that the object itself owns.
 */
#include "CmLib/core/framework/JSONConfigItemString.h"

#include "CmLib/core/framework/JSONConfigItemStringList.h"

TJSONConfigItemString::TJSONConfigItemString()
    : TJSONConfigItemString(std::make_unique<TJSONConfigItemStringList>())
{
}

// The base is built before m_list, so the list must already exist as a parameter: its address goes
// to TOrvJSON first, then ownership moves to m_list, which leaves the address unchanged.
TJSONConfigItemString::TJSONConfigItemString(std::unique_ptr<TJSONConfigItemStringList> list)
    : TOrvJSON(list.get(), false)
    , m_list(std::move(list))
{
    SetIndent(false);
}

TJSONConfigItemString::~TJSONConfigItemString() = default;
