#pragma once

#include "platform/db/DataLink.h"

class TClsNavChildDBForm;

// Tells the child record window that its dataset changed (a post, a cancel, a scroll).
class TClsAreaChildDataLink : public orv::DataLink
{
public:
    explicit TClsAreaChildDataLink(TClsNavChildDBForm *form) : m_form(form) {}

protected:
    void dataSetChanged() override;

private:
    TClsNavChildDBForm *m_form;
};
