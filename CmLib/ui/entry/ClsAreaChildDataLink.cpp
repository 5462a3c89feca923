/*
 * Passes dataset changes on to the child record window.
 */
#include "CmLib/ui/entry/ClsAreaChildDataLink.h"

#include "CmLib/ui/entry/ClsNavChildDBForm.h"

void TClsAreaChildDataLink::dataSetChanged()
{
    m_form->DataSetChanged();
}
