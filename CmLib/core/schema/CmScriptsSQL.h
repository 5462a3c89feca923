#pragma once

#include <QtCore/QObject>

class TOrvSQLScriptVersionList;

// A series of versioned schema scripts, in the order they run.
class TCmScriptsSQL : public QObject
{
    Q_OBJECT

public:
    explicit TCmScriptsSQL(QObject *owner = nullptr);

    TOrvSQLScriptVersionList *Versions() const { return m_versions; }
    // Copies the items.
    void setVersions(const TOrvSQLScriptVersionList &versions);

private:
    TOrvSQLScriptVersionList *m_versions;
};
