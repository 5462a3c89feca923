/*
 * Constructs a radio button together with its common-properties object; QRadioButton does the
 * rest.
 */
#include "CmLib/ui/controls/CmRadioButton.h"

#include "CmLib/ui/common/CommonProperties.h"

TCmRadioButton::TCmRadioButton(QWidget *parent) : QRadioButton(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmRadioButton::~TCmRadioButton() = default;
