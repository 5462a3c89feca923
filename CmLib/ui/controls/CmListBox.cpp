#include "CmListBox.h"

#include "CommonProperties.h"

TCmListBox::TCmListBox(QWidget *parent) : QListWidget(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmListBox::~TCmListBox() = default;
