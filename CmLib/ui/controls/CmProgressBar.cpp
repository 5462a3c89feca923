#include "CmProgressBar.h"

#include "CommonProperties.h"

TCmProgressBar::TCmProgressBar(QWidget *parent) : QProgressBar(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmProgressBar::~TCmProgressBar() = default;
