#pragma once

#include "CmLib/core/framework/EnumSet.h"
#include "CmLib/ui/forms/OrvAppIniFileStorage.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <cstdint>

class QWidget;

enum TFormPlacementOption : std::uint8_t { fpState, fpSize, fpLocation, fpActiveControl };
using TFormPlacementOptions = orv::EnumSet<TFormPlacementOption>;

// The placement of one window (its state, size and location) and the properties it lists,
// written to and read from the program's INI storage under a path the window sets. Inactive
// stores neither read nor write.
class TOrvFormStorage : public QObject
{
    Q_OBJECT

public:
    explicit TOrvFormStorage(QWidget *window);
    ~TOrvFormStorage() override;

    bool Active() const { return m_active; }
    void SetActive(bool on) { m_active = on; }
    TFormPlacementOptions Options() const { return m_options; }
    void SetOptions(TFormPlacementOptions options) { m_options = options; }
    TOrvAppIniFileStorage *AppStorage() const { return m_storage; }
    void SetAppStorage(TOrvAppIniFileStorage *storage) { m_storage = storage; }
    QString AppStoragePath() const { return m_path; }
    void SetAppStoragePath(const QString &path) { m_path = path; }
    // "Component.Property" (or "Property" of the window itself), one per entry.
    QStringList StoredProps() const { return m_storedProps; }
    void SetStoredProps(const QStringList &props) { m_storedProps = props; }

    void SaveFormPlacement();
    void RestoreFormPlacement();

private:
    QObject *propertyOwner(const QString &entry, QString &property) const;

    QWidget *m_window;
    bool m_active = true;
    TFormPlacementOptions m_options{fpState, fpSize, fpLocation};
    QPointer<TOrvAppIniFileStorage> m_storage;
    QString m_path;
    QStringList m_storedProps;
};
