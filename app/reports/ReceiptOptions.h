#pragma once

#include <QtCore/QString>

class TClsDBDataModule;

// The receipt settings of the logged user (by ID, no module): one copy or two
// (SEL_PROT_VIA, "S" = one) and the top margin in pixels (SEL_MARG_TOPO, the text of a
// number from 0 to 100). A margin that is missing or no number reads 0.
struct ReceiptOptions
{
    bool oneCopy = false;
    int topMargin = 0;
};

ReceiptOptions LoadReceiptOptions(TClsDBDataModule &module);
// topMargin: the settings dialog's text, stored as it stands.
void SaveReceiptOptions(TClsDBDataModule &module, bool oneCopy, const QString &topMargin);

// The margin a text stands for: its number, 0 when it is none.
int TopMarginOf(const QString &text);
