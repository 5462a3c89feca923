// The main-menu window with a child window and its "Módulos" menu open, the about box and the
// splash window, saved as pictures to look at: menu-screenshots <folder> (under xvfb-run).
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/forms/ClsCustomDialog.h"
#include "CmLib/ui/menu/ClsAboutForm.h"
#include "CmLib/ui/menu/ClsMenuForm.h"
#include "CmLib/ui/menu/ClsSplash.h"
#include "tests/CmLib/ui/menu/MenuSession.h"
#include "tests/support/Screenshot.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>

#include <memory>

namespace {

// A child window of the kind a program opens from its menu.
class TfrmClientes : public TClsCustomDialog
{
public:
    using TClsCustomDialog::TClsCustomDialog;

protected:
    void CreateLayout() override
    {
        // The base layout runs first, since the fields below are placed on pnArea.
        TClsCustomDialog::CreateLayout();
        SetCaption(QStringLiteral("Clientes"));
        // Each row is the edit's left, top and width. The label goes 15 pixels higher and is 13
        // high: for "Código" it covers 9 to 21 and the edit starts at 24, which leaves 2 pixels
        // between them.
        const struct { const char *caption; int left, top, width; } fields[] = {
            {"Código", 12, 24, 73}, {"Razão social", 96, 24, 385}, {"Cidade", 12, 68, 233}, {"UF", 256, 68, 29}};
        for (const auto &f : fields) {
            auto *label = Add<TCmLabel>(pnArea, QString(), QRect(f.left, f.top - 15, f.width, 13));
            // The captions are plain char strings with accents, so they must be read as UTF-8.
            label->SetCaption(QString::fromUtf8(f.caption));
            auto *edit = Add<TCmSpockEdit>(pnArea, QString(), QRect(f.left, f.top, f.width, 21));
            label->SetFocusControl(edit);
        }
    }
};

QPixmap samplePicture(const QSize &size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0, 32, 96));
    gradient.setColorAt(1, QColor(0, 128, 128));
    // A new QPixmap has undefined contents, so the gradient has to cover all of it.
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    // A size in pixels keeps the text the same whatever the screen's resolution in dots per inch.
    font.setPixelSize(32);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Orv Protocolo"));
    return picture;
}


} // namespace

// Ends with 0 when all pictures were saved, 1 when one was not, and 2 when no folder was given.
int main(int argc, char **argv)
{
    orv::ui::Application app(argc, argv);
    const QString folder = orv::test::screenshotFolderArgument(argc, argv);
    if (folder.isEmpty())
        return 2;
    QTemporaryDir programFolder;
    // Empty files are enough to be listed. They carry the names of the product table's rows 9 and
    // 1 without the ".exe".
    for (const char *sibling : {"Merindo", "Kovaro"}) {
        QFile file(programFolder.filePath(QString::fromLatin1(sibling)));
        file.open(QIODevice::WriteOnly);
    }
    // Must be set before the menu window looks for its siblings.
    qputenv("ORV_PROGRAM_DIR", QFile::encodeName(programFolder.path()));
    const auto module = orv::test::startMenuSession();
    // Module 10 has a row in the table but no file in the folder, so the menu shows 9 and 1 only.
    module->CmSQLGlobals->UserModules = {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1")};

    std::unique_ptr<TClsMenuForm> menu(TClsForm::Create<TClsMenuForm>(nullptr));
    menu->show();
    TfrmClientes *clientes = nullptr;
    // The pointer is passed by reference and set to the new window, which is why it can be used on
    // the next line.
    menu->ShowChildForm(clientes);
    clientes->move(160, 160);
    // grabWindow() reads the screen itself, so the windows need time to be drawn there first.
    QTest::qWait(300);
    QScreen *screen = menu->screen();
    const QRect shot(0, 0, screen->geometry().width(), 420);
    // Window 0 is the whole screen, so the child window beside the strip comes into the picture
    // too. The grab() calls further down draw a single window.
    bool ok = orv::test::savePicture(screen->grabWindow(0, shot.x(), shot.y(), shot.width(), shot.height()), folder,
                                     "menu.png");

    menu->activateWindow();
    // popup() returns at once, where exec() would wait for a choice and the picture could not be
    // taken. The menu opens at the lower left corner of its title on the bar.
    menu->menuModules->popup(menu->mapToGlobal(menu->mnuMain->actionGeometry(menu->menuModules->menuAction()).bottomLeft()));
    QTest::qWait(300);
    // savePicture() stands before the &&, so this picture is saved even when an earlier one
    // failed, and a failure is still remembered in ok.
    ok = orv::test::savePicture(screen->grabWindow(0, 0, 0, 640, 200), folder, "modules.png") && ok;
    menu->menuModules->hide();

    std::unique_ptr<TClsAboutForm> about(TClsForm::Create<TClsAboutForm>(nullptr));
    about->imgGlyph->SetPicture(samplePicture(QSize(450, 310)));
    about->lblPeriodo->SetCaption(QStringLiteral("2016 - 2024"));
    about->show();
    QTest::qWait(200);
    ok = orv::test::savePicture(about->grab(), folder, "about.png") && ok;
    // The about box goes before the splash window is shown.
    about.reset();

    TClsSplash splash;
    splash.CmImage1->SetPicture(samplePicture(QSize(450, 310)));
    splash.lblPeriodo->SetCaption(QStringLiteral("2016 - 2024"));
    splash.show();
    QTest::qWait(200);
    ok = orv::test::savePicture(splash.grab(), folder, "splash.png") && ok;

    menu->close();
    return ok ? 0 : 1;
}
