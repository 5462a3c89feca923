#pragma once

#include "TemporaryFolder.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

class TClsDBDataModule;

// A copy of the demo database (made once per test program by orv-demodb) with the main
// database module connected to it as user 1 of module 10, and a connection of the test's own
// for setting data up and checking it.
class DemoDatabase
{
public:
    DemoDatabase();
    ~DemoDatabase();

    // The template every copy is made from (made on first use).
    static QString TemplatePath();

    QString path() const { return m_path; }
    TClsDBDataModule *module() const { return m_module.get(); }

    void exec(const QStringList &statements);
    QStringList texts(const QString &select);
    // Stores a picture as the company's background (empty bytes: none).
    void setBackground(const QByteArray &bytes, const QString &extension);

private:
    orv::test::TemporaryFolder m_folder;
    QString m_path;
    std::unique_ptr<TClsDBDataModule> m_module;
};
