#include "ClsAreaChildDataLink.h"

#include "ClsNavChildDBForm.h"

void TClsAreaChildDataLink::dataSetChanged()
{
    m_form->DataSetChanged();
}
