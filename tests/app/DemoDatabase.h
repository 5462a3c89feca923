#pragma once

#include "TemporaryFolder.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

class TClsDBDataModule;

// A private copy of the demo database (the whole schema and a small office's data) that the
// build made once (tests/fixtures).
class DemoDatabase
{
public:
    DemoDatabase();

    QString path() const { return m_path; }
    QString folder() const { return m_folder.path(); }

    // Statements run and committed on a connection of their own.
    void exec(const QStringList &statements) const;
    QVariant value(const QString &select) const;

    // The main database module connected to this copy, with the session globals of a login
    // to the given module.
    std::unique_ptr<TClsDBDataModule> connectMainModule(int moduleId = 10) const;

private:
    orv::test::TemporaryFolder m_folder;
    QString m_path;
};
