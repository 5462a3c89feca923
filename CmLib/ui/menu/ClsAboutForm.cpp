/*
 * Lays out an about box and fills in what can be read from the running system. CreateLayout makes
 * the controls with fixed positions, and DoCreate then calls FillInfo, which needs the labels to
 * exist. The picture and the period's text are left empty here for the derived box to set.
 */
#include "CmLib/ui/menu/ClsAboutForm.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/core/framework/OrvVersionText.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "platform/rtl/FormatFloat.h"

#include <QtCore/QCoreApplication>

#include <unistd.h>

using namespace orv::ui;

namespace {

// The machine's physical memory in bytes (the memory status' total).
double physicalMemoryBytes()
{
    // sysconf answers -1 for a value it cannot give, and the result is then 0. The factors are
    // made double before multiplying, so the product cannot overflow a long: 2097152 pages of 4096
    // bytes give 8589934592.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? double(pages) * double(pageSize) : 0.0;
}

// A label in white Arial over the picture.
void paintWhite(TCmLabel *label, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(bold);
    label->setFont(font);
    label->SetFontColor(clWhite);
}

} // namespace

QString ReadProgramVersion()
{
    // Reads the version from the executable on disk, found through the application's own path, so
    // a QCoreApplication must exist.
    return ReadFileVersion(QCoreApplication::applicationFilePath());
}

TClsAboutForm::TClsAboutForm(QWidget *owner) : TClsForm(owner)
{
}

TClsAboutForm::~TClsAboutForm() = default;

void TClsAboutForm::CreateLayout()
{
    SetCaption(QStringLiteral("About"));
    // The panel and the button both end at x 463 (7 + 456 and 383 + 80), which leaves 8 pixels to
    // the right edge.
    SetClientSize(471, 373);
    SetBorderIcons({biSystemMenu});
    pnlGlyph = Add<TCmPanel>(this, QStringLiteral("pnlGlyph"), QRect(7, 7, 456, 316));
    pnlGlyph->SetBevelOuter(bvLowered);
    pnlGlyph->SetBorderWidth(2);
    // Made before the two labels of the same panel, since Qt stacks later siblings above earlier
    // ones and the labels must show over the picture.
    imgGlyph = Add<TCmImage>(pnlGlyph, QStringLiteral("imgGlyph"), QRect(3, 3, 450, 310));
    imgGlyph->SetStretch(true);
    ControlAlign::setAlign(imgGlyph, alClient);
    lblPeriodo = Add<TCmLabel>(pnlGlyph, QStringLiteral("lblPeriodo"), QRect(10, 292, 200, 14));
    paintWhite(lblPeriodo, false);
    // Right-justified: its width stays as laid out whatever the version's length.
    lblBuild = Add<TCmLabel>(pnlGlyph, QStringLiteral("lblBuild"));
    lblBuild->SetAutoSize(false);
    lblBuild->setGeometry(246, 292, 200, 14);
    lblBuild->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paintWhite(lblBuild, true);
    lblBuild->SetCaption(QStringLiteral("Versão:"));
    CmBevel1 = Add<TCmBevel>(this, QStringLiteral("CmBevel1"), QRect(7, 327, 456, 2));
    CmBevel1->SetShape(bsBottomLine);
    // Holds the operating system's version; the program's own is in lblBuild.
    lblVersion = Add<TCmLabel>(this, QStringLiteral("lblVersion"), QRect(9, 334, 360, 13));
    lblMEMORY = Add<TCmLabel>(this, QStringLiteral("lblMEMORY"), QRect(9, 352, 360, 13));
    CmButton1 = Add<TCmButton>(this, QStringLiteral("CmButton1"), QRect(383, 338, 80, 25));
    CmButton1->setText(QStringLiteral("&Ok"));
    CmButton1->SetFlat(true);
    CmButton1->SetModalResult(mrOk);
    CmButton1->SetDefault(true);
}

void TClsAboutForm::DoCreate()
{
    // The base class goes first, and FillInfo is virtual, so a derived box can add to the texts or
    // replace them.
    TClsForm::DoCreate();
    FillInfo();
}

void TClsAboutForm::FillInfo()
{
    lblBuild->SetCaption(QStringLiteral("Versão: ") + ReadProgramVersion());
    // Bytes divided by 1024 give the KB shown: 8589934592 bytes appear as 8388608 KB with the
    // separators of the format. If the memory cannot be read the label shows 0.
    lblMEMORY->SetCaption(QStringLiteral("Memória física disponível para Windows: ")
                          + orv::formatFloat(u"###,###,###,##0 KB", physicalMemoryBytes() / 1024));
    lblVersion->SetCaption(TOrvSystemSingleton::GetSystem()->GetWindowsVersionText());
}
