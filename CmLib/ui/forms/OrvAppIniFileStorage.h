#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The program's INI file of window settings (the placement of the windows that ask for it),
// named after the program and kept beside it. Entries live under a path (an INI section) and
// a name.
class TOrvAppIniFileStorage : public QObject
{
    Q_OBJECT

public:
    explicit TOrvAppIniFileStorage(QObject *owner = nullptr);
    ~TOrvAppIniFileStorage() override;

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

    QString ReadString(const QString &path, const QString &name, const QString &defaultValue) const;
    int ReadInteger(const QString &path, const QString &name, int defaultValue) const;
    bool WriteString(const QString &path, const QString &name, const QString &value);
    bool WriteInteger(const QString &path, const QString &name, int value);
    bool PathExists(const QString &path) const;
    bool ValueExists(const QString &path, const QString &name) const;

    // The program's storage: the one the application module installed, or else one for the
    // program's own INI file, made on first use.
    static TOrvAppIniFileStorage *Program();
    static void SetProgram(TOrvAppIniFileStorage *storage);

private:
    QString m_fileName;
};
