/*
 * Saves a window's placement and listed properties under one storage path, and puts them back
 * later. Both directions use the same key names and the same lookup of property owners, so a
 * change to one must be matched in the other. Without a storage or a path neither does anything.
 */
#include "CmLib/ui/forms/OrvFormStorage.h"

#include "CmLib/ui/forms/OrvAppIniFileStorage.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace {

// The window's normal place is kept even while it is maximised or minimised.
QRect normalPlace(const QWidget *window)
{
    return window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
}

} // namespace

TOrvFormStorage::TOrvFormStorage(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("FormStorage"));
}

TOrvFormStorage::~TOrvFormStorage() = default;

// Splits at the first dot: Grid.Width gives the property Width and the descendant whose object
// name is Grid, while Caption gives the window itself. The result is null when no such descendant
// exists, and callers skip the entry.
QObject *TOrvFormStorage::propertyOwner(const QString &entry, QString &property) const
{
    const qsizetype dot = entry.indexOf(u'.');
    if (dot < 0) {
        property = entry;
        return m_window;
    }
    property = entry.mid(dot + 1);
    return m_window->findChild<QObject *>(entry.left(dot));
}

void TOrvFormStorage::SaveFormPlacement()
{
    if (!m_storage || m_path.isEmpty())
        return;
    const QRect place = normalPlace(m_window);
    if (m_options.contains(fpLocation)) {
        m_storage->WriteInteger(m_path, QStringLiteral("Left"), place.x());
        m_storage->WriteInteger(m_path, QStringLiteral("Top"), place.y());
    }
    if (m_options.contains(fpSize)) {
        m_storage->WriteInteger(m_path, QStringLiteral("Width"), place.width());
        m_storage->WriteInteger(m_path, QStringLiteral("Height"), place.height());
    }
    // A minimised window is stored as 0, like a normal one, so it is not reopened minimised.
    if (m_options.contains(fpState))
        m_storage->WriteInteger(m_path, QStringLiteral("State"), m_window->isMaximized() ? 2 : 0);
    for (const QString &entry : std::as_const(m_storedProps)) {
        QString property;
        if (QObject *owner = propertyOwner(entry, property))
            m_storage->WriteString(m_path, entry, owner->property(property.toLatin1().constData()).toString());
    }
}

void TOrvFormStorage::RestoreFormPlacement()
{
    if (!m_storage || m_path.isEmpty() || !m_storage->PathExists(m_path))
        return;
    // The current place fills in what is missing or not chosen: with only the location enabled,
    // Left 40 and Top 60 move an 800 by 600 window without resizing it.
    QRect place = normalPlace(m_window);
    if (m_options.contains(fpLocation))
        place.moveTo(m_storage->ReadInteger(m_path, QStringLiteral("Left"), place.x()),
                     m_storage->ReadInteger(m_path, QStringLiteral("Top"), place.y()));
    if (m_options.contains(fpSize))
        place.setSize(QSize(m_storage->ReadInteger(m_path, QStringLiteral("Width"), place.width()),
                            m_storage->ReadInteger(m_path, QStringLiteral("Height"), place.height())));
    m_window->setGeometry(place);
    // Maximising comes after the geometry, so the restored rectangle is the one the window returns
    // to afterwards.
    if (m_options.contains(fpState) && m_storage->ReadInteger(m_path, QStringLiteral("State"), 0) == 2)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    for (const QString &entry : std::as_const(m_storedProps)) {
        QString property;
        QObject *owner = propertyOwner(entry, property);
        // An entry that was never saved leaves its property alone.
        if (owner && m_storage->ValueExists(m_path, entry))
            owner->setProperty(property.toLatin1().constData(), m_storage->ReadString(m_path, entry, QString()));
    }
}
