/*
 * Checks that a window which asks for it saves its placement to an ini file and gets it back the
 * next time it is shown. The fixture puts a storage on a temporary file and a user name in the
 * places where the program keeps its current ones, and takes them out again afterwards. One window
 * is shown, moved and hidden, the file is read back, and a second window of the same class must
 * appear in the same place. A plain window must leave no file at all.
 */
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "CmLib/ui/forms/OrvAppIniFileStorage.h"
#include "CmLib/ui/forms/OrvFormStorage.h"
#include "platform/rtl/IniFile.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window that keeps its placement, as a window asks for it in its create handler.
class PlacedWindow : public TClsForm
{
public:
    explicit PlacedWindow(QWidget *owner) : TClsForm(owner)
    {
        // The handler is set in the constructor because it has to be in place before Create fires
        // it.
        OnCreate = [this](QObject *) { FormStorage()->SetActive(true); };
    }

protected:
    void CreateLayout() override
    {
        SetBorderStyle(bsSizeable);
        SetCaption(QStringLiteral("Clientes - (01/02/2024)"));
    }
};

class FormStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage.SetFileName(dir.filePath(QStringLiteral("Zaza.ini")));
        TOrvAppIniFileStorage::SetProgram(&storage);
        globals.Usuario = QStringLiteral("OPERADOR");
        TCmSQLGlobals::SetCurrent(&globals);
    }
    void TearDown() override
    {
        // Both globals point at members of this fixture, so they are cleared before the members
        // are destroyed.
        TCmSQLGlobals::SetCurrent(nullptr);
        TOrvAppIniFileStorage::SetProgram(nullptr);
    }

    QTemporaryDir dir;
    TOrvAppIniFileStorage storage;
    TCmSQLGlobals globals;
};

} // namespace

TEST_F(FormStorageTest, APlacedWindowIsSavedPerUserAndCaptionAndRestoredWhereItWas)
{
    {
        std::unique_ptr<PlacedWindow> window(TClsForm::Create<PlacedWindow>(nullptr));
        window->show();
        window->setGeometry(40, 50, 420, 310);
        window->hide();
    }
    const orv::IniFile ini(storage.FileName());
    // The section is the user and the caption without its " - (01/02/2024)" part, so a caption
    // whose date changes still finds the same entry.
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("OPERADOR-Clientes")});
    EXPECT_EQ(ini.readInteger(u"OPERADOR-Clientes", u"Width", 0), 420);

    std::unique_ptr<PlacedWindow> again(TClsForm::Create<PlacedWindow>(nullptr));
    again->show();
    EXPECT_EQ(again->geometry(), QRect(40, 50, 420, 310));
}

TEST_F(FormStorageTest, AWindowThatDoesNotAskNeitherReadsNorWrites)
{
    // The base window has no create handler that activates its storage.
    std::unique_ptr<TClsForm> window(TClsForm::Create<TClsForm>(nullptr));
    window->show();
    window->hide();
    EXPECT_FALSE(QFile::exists(storage.FileName()));
}
