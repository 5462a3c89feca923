#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class TCmScriptsSQL;
class TOrvSQLScriptVersion;

// The versions of a TCmScriptsSQL, in order; owns its items.
class TOrvSQLScriptVersionList : public QObject
{
    Q_OBJECT

public:
    explicit TOrvSQLScriptVersionList(TCmScriptsSQL *owner);

    TCmScriptsSQL *Owner() const { return m_owner; }
    int Count() const { return int(m_items.size()); }
    TOrvSQLScriptVersion *Items(int index) const { return m_items.at(index); }
    TOrvSQLScriptVersion *Add();
    void Clear();
    // Replaces the items by copies of the source's.
    void Assign(const TOrvSQLScriptVersionList &source);

private:
    TCmScriptsSQL *m_owner;
    QList<TOrvSQLScriptVersion *> m_items;
};
