/*
 * Builds the area's panel together with its TCommonProperties object.
 */
#include "CmArea.h"

#include "CommonProperties.h"

TCmArea::TCmArea(QWidget *parent) : CustomPanel(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmArea::~TCmArea() = default;
