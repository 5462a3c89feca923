// The about box (version, system, memory) and the splash window.
#include "CmLib/core/data/CmTimer.h"
#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/ui/common/StartupWindowSteps.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/menu/ClsAboutForm.h"
#include "CmLib/ui/menu/ClsMenuForm.h"
#include "CmLib/ui/menu/ClsSplash.h"
#include "tests/CmLib/ui/menu/MenuFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace {

using AboutAndSplashTest = orv::test::MenuFixture;

// The machine's memory as /proc/meminfo gives it, in kB with "." between thousands.
QString memoryTotalText()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    // Without the file the result is a null string, with no unit after it.
    if (!meminfo.open(QIODevice::ReadOnly))
        return {};
    // With the multiline option ^ matches at the start of any line, so the entry need not be the
    // first of the file.
    const QRegularExpression total(QStringLiteral("^MemTotal:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    QString digits = total.match(QString::fromLatin1(meminfo.readAll())).captured(1);
    // Works from the right so that the positions still to come stay valid: 16384256 becomes
    // 16384.256, then 16.384.256. The test at > 0 keeps a six-digit number from getting a leading
    // dot.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits + QStringLiteral(" KB");
}

} // namespace

TEST_F(AboutAndSplashTest, TheAboutBoxShowsVersionSystemAndMemory)
{
    const std::unique_ptr<TClsAboutForm> about(TClsForm::Create<TClsAboutForm>(nullptr));
    EXPECT_EQ(about->Caption(), QStringLiteral("About"));
    // The test program carries no version: the version of a file without one.
    EXPECT_EQ(about->lblBuild->Caption(), QStringLiteral("Versão: 1.0.0.0"));
    EXPECT_EQ(about->lblMEMORY->Caption(), QStringLiteral("Memória física disponível para Windows: ") + memoryTotalText());
    EXPECT_EQ(about->lblVersion->Caption(), TOrvSystemSingleton::GetSystem()->GetWindowsVersionText());
    // Two empty texts would also pass the comparison above, so the text itself is checked too.
    EXPECT_FALSE(about->lblVersion->Caption().isEmpty());
}

TEST_F(AboutAndSplashTest, SobreShowsTheProgramsAboutBoxModallyAndFreesIt)
{
    class TfrmAbout : public TClsAboutForm
    {
    public:
        using TClsAboutForm::TClsAboutForm;

    protected:
        void CreateLayout() override
        {
            // The base lays the box out first, so the caption set afterwards is the one that
            // stands.
            TClsAboutForm::CreateLayout();
            SetCaption(QStringLiteral("Sobre o programa"));
        }
    };
    class MainWindow : public TClsMenuForm
    {
    public:
        using TClsMenuForm::TClsMenuForm;

    protected:
        void InitMenuForm() override
        {
            TClsMenuForm::InitMenuForm();
            // The menu makes its about box from this class, which is how a program puts its own
            // box in place of the standard one.
            AboutFormClass = ClsFormClass<TfrmAbout>();
        }
    };
    const auto menu = showMenu<MainWindow>();
    QString shown;
    // Queued before the trigger, because the trigger does not return while the box is open; the
    // timer fires inside the box's modal loop. If no form is modal by then, the text stays empty
    // and the comparison below fails.
    QTimer::singleShot(0, menu.get(), [&shown] {
        auto *about = qobject_cast<TClsForm *>(QApplication::activeModalWidget());
        if (!about)
            return;
        shown = about->Caption();
        // Ends the modal loop, and with it the trigger call.
        about->SetModalResult(mrOk);
    });
    menu->About1->trigger();
    EXPECT_EQ(shown, QStringLiteral("Sobre o programa"));
    EXPECT_TRUE(menu->findChildren<TClsAboutForm *>().isEmpty());
}

TEST_F(AboutAndSplashTest, TheSplashIsABorderlessPictureInTheMiddleRepaintedEveryHalfSecond)
{
    // The splash lives in a global variable: showing fills it and closing sets it back to null, so
    // it must be null at the start for this test to mean anything.
    ASSERT_EQ(OrvSplashForm, nullptr);
    OrvShowSplash<TClsSplash>(OrvSplashForm);
    auto *splash = qobject_cast<TClsSplash *>(OrvSplashForm);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash->size(), QSize(450, 310));
    // Centred on the whole screen, not on the area that panels and task bars leave free.
    EXPECT_EQ(splash->geometry().center(), splash->screen()->geometry().center());
    EXPECT_EQ(splash->CmImage1->geometry(), splash->rect());
    // The label starts 15 pixels above the lower edge: 310 - 295.
    EXPECT_EQ(splash->lblPeriodo->pos(), QPoint(8, 295));
    EXPECT_TRUE(splash->Timer->isActive());
    EXPECT_EQ(splash->Timer->interval(), 500);
    OrvCloseSplash(OrvSplashForm);
    EXPECT_EQ(OrvSplashForm, nullptr);
}
