/*
 * Builds the bottom strip of a window, a separator line over a two-panel status bar, and writes
 * today's date into the first panel at every show.
 */
#include "CmLib/ui/forms/ClsHintForm.h"

#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/DataAtual.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

using namespace orv::ui;

TClsHintForm::TClsHintForm(QWidget *owner) : TClsForm(owner)
{
}

TClsHintForm::~TClsHintForm() = default;

void TClsHintForm::CreateLayout()
{
    TClsForm::CreateLayout();
    const int clientHeight = height();
    // Bevel and bar stack without overlap: in a window 300 high the bevel takes rows 282 and 283,
    // the bar rows 284 to 299.
    bvlSepBottom = Add<TCmBevel>(this, QStringLiteral("bvlSepBottom"), QRect(0, clientHeight - 18, width(), 2));
    bvlSepBottom->SetShape(bsTopLine);
    ControlAlign::setAlign(bvlSepBottom, alBottom);
    Info = Add<TCmStatusBar>(this, QStringLiteral("Info"), QRect(0, clientHeight - 16, width(), 16));
    Info->SetSizeGrip(false);
    Info->AddPanel({QStringLiteral("Hoje: 99/99/9999"), 92, taLeftJustify});
    Info->AddPanel({QString(), 50, taLeftJustify});
    ControlAlign::setAlign(Info, alBottom);
}

void TClsHintForm::DoShow()
{
    TClsForm::DoShow();
    // Today as the computer has it, not the working date, in the working date's mask.
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current();
    const QString mask = globals ? globals->DataAtual()->Mascara() : QStringLiteral("dd/mm/yyyy");
    // Panel 0 is the one CreateLayout adds first, so the layout must exist before this runs; the
    // text replaces the 99/99/9999 placeholder.
    Info->SetPanelText(0, QStringLiteral("Hoje: ") + orv::formatDateTime(mask, orv::today()));
}
