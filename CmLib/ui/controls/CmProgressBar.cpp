/*
 * Constructs a progress bar together with its common-properties object; QProgressBar does the
 * rest.
 */
#include "CmLib/ui/controls/CmProgressBar.h"

#include "CmLib/ui/common/CommonProperties.h"

TCmProgressBar::TCmProgressBar(QWidget *parent) : QProgressBar(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmProgressBar::~TCmProgressBar() = default;
