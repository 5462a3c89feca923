#pragma once

#include <QtCore/QLibrary>
#include <QtCore/QString>

#include <cstdint>

// The HotSync Install Aide (Instaide.dll) beside the program, with the five functions the
// install tool uses.
class InstallAide
{
public:
    // False when the library or one of its functions is missing.
    bool load(const QString &programFolder);

    int32_t userCount() const { return m_getUserCount(); }
    int32_t user(uint32_t index, char *name, int16_t *size) const { return m_getUser(index, name, size); }
    int32_t installFile(const char *user, const char *path) const { return m_installFile(user, path); }
    int32_t slotInstallFile(uint32_t userId, int32_t slot, const char *path) const { return m_slotInstallFile(userId, slot, path); }
    int32_t userIdFromName(const char *user, uint32_t *id) const { return m_userIdFromName(user, id); }

private:
    QLibrary m_library;
    int32_t (*m_getUserCount)() = nullptr;                                    // ordinal 101
    int32_t (*m_getUser)(uint32_t, char *, int16_t *) = nullptr;               // 102
    int32_t (*m_installFile)(const char *, const char *) = nullptr;            // 103
    int32_t (*m_slotInstallFile)(uint32_t, int32_t, const char *) = nullptr;   // 118
    int32_t (*m_userIdFromName)(const char *, uint32_t *) = nullptr;           // 311
};
