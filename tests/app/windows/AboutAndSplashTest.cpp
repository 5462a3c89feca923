/*
 * Checks that the program's pictures have the expected sizes and real content, and that the about
 * and splash windows show that same picture with the program's own texts.
 */
#include "app/windows/AboutVoda.h"
#include "app/windows/SplashVoda.h"
#include "app/windows/ZazaPictures.h"
#include "tests/app/windows/WindowsFixture.h"

#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/edits/CmLabel.h"

#include <QtGui/QImage>

namespace {

// A picture that was drawn: not of one colour.
bool drawn(const QPixmap &picture)
{
    // Compares every seventh pixel in both directions with the top left corner, which is enough
    // for a picture with drawn areas and much quicker than reading each pixel. An empty picture
    // has no pixels to compare and counts as not drawn.
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

TEST(ProgramPictures, DrawnAtTheSizesTheWindowsShowThem)
{
    EXPECT_EQ(ZazaPictures::ProgramPicture().size(), QSize(450, 310));
    EXPECT_TRUE(drawn(ZazaPictures::ProgramPicture()));
    for (const bool lit : {false, true}) {
        EXPECT_EQ(ZazaPictures::DefinirEntrega(lit).size(), QSize(48, 48));
        EXPECT_TRUE(drawn(ZazaPictures::DefinirEntrega(lit)));
    }
}

TEST(AboutAndSplash, TheProgramsCaptionAndPictureOverTheFamilysWindows)
{
    const std::unique_ptr<TfrmAboutVoda> about(TClsForm::Create<TfrmAboutVoda>(nullptr));
    EXPECT_EQ(about->Caption(), "Sobre o Orv Protocolo Zaza");
    // Compared as images, because QPixmap has no comparison of its content.
    EXPECT_EQ(about->imgGlyph->Picture().toImage(), ZazaPictures::ProgramPicture().toImage());
    EXPECT_TRUE(about->lblBuild->Caption().startsWith("Versão: "));
    EXPECT_FALSE(about->lblPeriodo->Caption().isEmpty());

    TfrmSplashVoda splash;
    // The splash window is exactly as large as the picture it shows.
    EXPECT_EQ(splash.size(), QSize(450, 310));
    EXPECT_EQ(splash.CmImage1->Picture().toImage(), ZazaPictures::ProgramPicture().toImage());
    EXPECT_FALSE(splash.lblPeriodo->Caption().isEmpty());
}

} // namespace
