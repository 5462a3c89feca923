/*
 * Checks small controls by what they draw or report: the lines of a bevel, the frame of a radio
 * group, the mouse events of an image and the cells of a picture clip. The drawing tests render a
 * control into an image and compare single pixels with the Windows system colours. Magenta as the
 * background shows where nothing was drawn.
 */
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/controls/OrvPicClip.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using orv::ui::toQColor;

namespace {

// Renders the control without showing it. The background is filled by the widget itself, so a
// pixel the control leaves alone comes out magenta.
QImage picture(QWidget &control)
{
    control.setAutoFillBackground(true);
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, Qt::magenta);   // a background no frame uses
    control.setPalette(palette);
    return control.grab().toImage();
}

} // namespace

TEST(ThinControlsTest, ADoubleBorderBevelAddsADarkInnerLineLeftAndTopAndALightOneRightAndBottom)
{
    TCmBevel bevel;
    // Pixels run from 0 to 39 across and 0 to 29 down, so the inner lines lie at 1 on the left and
    // top, at 40 - 2 = 38 on the right and at 30 - 2 = 28 at the bottom.
    bevel.resize(40, 30);
    bevel.SetCtl3DStyle(csDoubleBorder);
    const QImage image = picture(bevel);
    EXPECT_EQ(image.pixelColor(1, 10), toQColor(cl3DDkShadow));    // inner left
    EXPECT_EQ(image.pixelColor(20, 1), toQColor(cl3DDkShadow));    // inner top
    EXPECT_EQ(image.pixelColor(38, 10), toQColor(cl3DLight));      // inner right
    EXPECT_EQ(image.pixelColor(20, 28), toQColor(cl3DLight));      // inner bottom
    EXPECT_EQ(image.pixelColor(0, 29), toQColor(clBtnHighlight));  // the bottom-left pixel
    EXPECT_EQ(image.pixelColor(0, 10), toQColor(clBtnShadow));     // the lowered box outside

    TCmBevel single;
    single.resize(40, 30);
    const QImage plain = picture(single);
    // Without the double border the inner line is missing and the background shows one pixel in.
    EXPECT_EQ(plain.pixelColor(1, 10), QColor(Qt::magenta));
    EXPECT_EQ(plain.pixelColor(0, 10), toQColor(clBtnShadow));
    EXPECT_EQ(plain.pixelColor(39, 10), toQColor(clBtnHighlight));
}

TEST(ThinControlsTest, ARadioGroupWithoutBorderDrawsNoFrame)
{
    TCmRadioGroup group;
    group.resize(120, 80);
    group.SetItems({QStringLiteral("Um"), QStringLiteral("Dois")});
    // The index counts from 0, so 1 checks "Dois"; the items have to exist before one can be
    // chosen.
    group.SetItemIndex(1);
    EXPECT_TRUE(group.Button(1)->isChecked());
    const int lineY = 80 - 2;   // the frame's bottom edge
    EXPECT_EQ(picture(group).pixelColor(60, lineY), toQColor(clBtnShadow));
    group.SetDrawBorder(false);
    // The same pixel as before: magenta now means that no frame was drawn over the background.
    EXPECT_EQ(picture(group).pixelColor(60, lineY), QColor(Qt::magenta));
}

TEST(ThinControlsTest, AnImageTellsWhenTheMouseEntersAndLeaves)
{
    TCmImage image;
    QStringList seen;
    // Any other sender adds an empty string, which makes the comparison at the end fail.
    image.OnMouseEnter = [&](QObject *sender) { seen << (sender == &image ? QStringLiteral("enter") : QString()); };
    image.OnMouseLeave = [&](QObject *sender) { seen << (sender == &image ? QStringLiteral("leave") : QString()); };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers at once, so both handlers have run before the list is compared.
    QCoreApplication::sendEvent(&image, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&image, &leave);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("enter"), QStringLiteral("leave")}));
}

TEST(ThinControlsTest, APictureClipHandsOutItsCellsRowByRow)
{
    QPixmap sheet(30, 20);
    sheet.fill(Qt::white);
    {
        // The block ends the painter before the sheet is handed to the clip.
        QPainter painter(&sheet);
        painter.fillRect(20, 10, 10, 10, Qt::red);   // cell 5: row 1, column 2
    }
    TOrvPicClip clip;
    clip.SetPicture(sheet);
    // Three columns and two rows divide the 30 x 20 sheet into cells of 10 x 10.
    clip.SetCols(3);
    clip.SetRows(2);
    // Cells count from 0 along each row: row 1, column 2 is 1 * 3 + 2 = 5, the last one. Index 6
    // is past the end and gives a null picture.
    EXPECT_EQ(clip.GraphicCell(5).size(), QSize(10, 10));
    EXPECT_EQ(clip.GraphicCell(5).toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(clip.GraphicCell(6).isNull());
}
