/*
 * Keeps one process-wide table from class name to live component, which the constructor fills, the
 * destructor empties and FindSingletonComponent reads.
 */
#include "components/pfg/SingletonComponent.h"

#include <QtCore/QHash>

namespace {

QHash<QByteArray, TpfgSingletonComponent *> &registry()
{
    static QHash<QByteArray, TpfgSingletonComponent *> instances;
    return instances;
}

} // namespace

TpfgSingletonComponent::TpfgSingletonComponent(const QMetaObject &cls, QObject *owner)
    : QObject(owner)
{
    const QByteArray name = cls.className();
    // Checked before the insert, so a failed second construction leaves the first instance
    // registered.
    if (registry().contains(name))
        throw EpfgSingletonError(QStringLiteral("The class \"%1\" has already been instantiated").arg(QString::fromLatin1(name)));
    registry().insert(name, this);
}

TpfgSingletonComponent::~TpfgSingletonComponent()
{
    // Matched by pointer, because the class name given to the constructor is not stored.
    registry().removeIf([this](const auto &entry) { return entry.value() == this; });
}

TpfgSingletonComponent *FindSingletonComponent(const QMetaObject &cls)
{
    return registry().value(cls.className());
}
