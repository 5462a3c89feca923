#include "CmTreeView.h"

#include "CommonProperties.h"

TCmTreeView::TCmTreeView(QWidget *parent) : QTreeWidget(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmTreeView::~TCmTreeView() = default;
