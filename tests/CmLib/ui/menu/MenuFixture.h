#pragma once

#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/menu/ClsMenuForm.h"
#include "tests/CmLib/ui/menu/MenuSession.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

// What a main-menu window stands on: a program folder of its own (its name holds a blank), a
// private runtime folder for the modules' sockets, the session of user ANA, the product table
// and a scripted message box.
class MenuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid() && m_runtime.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("Orv Solutions")));
        m_savedProgramDir = qgetenv("ORV_PROGRAM_DIR");
        m_savedRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
        qputenv("ORV_PROGRAM_DIR", QFile::encodeName(programFolder()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_savedPresenter = orv::MessagePresenter::install(messages);
        module = startMenuSession();
    }

    void TearDown() override
    {
        module.reset();
        OrvModuleID = 0;
        orv::MessagePresenter::install(m_savedPresenter);
        restore("ORV_PROGRAM_DIR", m_savedProgramDir);
        restore("XDG_RUNTIME_DIR", m_savedRuntimeDir);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString programFolder() const { return m_root.filePath(QStringLiteral("Orv Solutions")); }
    QString programFile(const QString &name) const { return QDir(programFolder()).filePath(name); }

    // A file in the program folder (an empty one, or a copy of a program).
    void placeFile(const QString &name, const QString &copyOf = QString())
    {
        const QString path = programFile(name);
        if (copyOf.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QFile::copy(copyOf, path));
        }
    }

    // A menu window made and shown as the program's main window is.
    template <class T = TClsMenuForm>
    std::unique_ptr<T> showMenu()
    {
        std::unique_ptr<T> menu(TClsForm::Create<T>(nullptr));
        menu->show();
        QCoreApplication::processEvents();
        return menu;
    }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::unique_ptr<MainModule> module;

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir m_root;
    QTemporaryDir m_runtime;
    QByteArray m_savedProgramDir;
    QByteArray m_savedRuntimeDir;
    std::shared_ptr<orv::MessagePresenter> m_savedPresenter;
};

} // namespace orv::test
