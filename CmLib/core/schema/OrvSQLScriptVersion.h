/*
 * Holds one schema script as plain values that Qt's property system can also reach by name. A
 * QObject cannot be copied, so Assign carries the three values across and leaves the target's
 * parent as it was.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

// One versioned schema script: its series ("COMMON.SQL"), its version ("1.00") and its lines.
class TOrvSQLScriptVersion : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(QStringList Script READ Script WRITE setScript)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)

public:
    using QObject::QObject;

    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QStringList Script() const { return m_script; }
    void setScript(const QStringList &lines) { m_script = lines; }
    QString Version() const { return m_version; }
    void setVersion(const QString &version) { m_version = version; }

    QString DisplayName() const;
    void Assign(const TOrvSQLScriptVersion &source);

private:
    QString m_name;
    QStringList m_script;
    // Compared as text, "1.1" and "1.10" would be different versions.
    QString m_version;
};
