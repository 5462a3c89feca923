#include "CmRadioButton.h"

#include "CommonProperties.h"

TCmRadioButton::TCmRadioButton(QWidget *parent) : QRadioButton(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmRadioButton::~TCmRadioButton() = default;
