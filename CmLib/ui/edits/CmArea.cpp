#include "CmLib/ui/edits/CmArea.h"

#include "CmLib/ui/common/CommonProperties.h"

TCmArea::TCmArea(QWidget *parent) : CustomPanel(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmArea::~TCmArea() = default;
