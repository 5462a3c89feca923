#pragma once

#include "CmLib/core/framework/IJSONConfigItemString.h"
#include "CmLib/core/framework/OrvJSON.h"

#include <memory>

// The children of a string item as one line of JSON: an array with one object per child.
class TJSONConfigItemString : public TOrvJSON, public virtual IJSONConfigItemString
{
public:
    TJSONConfigItemString();
    ~TJSONConfigItemString() override;

    TJSONConfigItemStringList &GetList() override { return *m_list; }

private:
    TJSONConfigItemString(std::unique_ptr<TJSONConfigItemStringList> list);

    std::unique_ptr<TJSONConfigItemStringList> m_list;
};
