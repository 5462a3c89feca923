/*
 * Builds the tree widget together with its TCommonProperties object.
 */
#include "CmLib/ui/controls/CmTreeView.h"

#include "CmLib/ui/common/CommonProperties.h"

TCmTreeView::TCmTreeView(QWidget *parent) : QTreeWidget(parent), m_commonProperties(new TCommonProperties(this))
{
}

TCmTreeView::~TCmTreeView() = default;
