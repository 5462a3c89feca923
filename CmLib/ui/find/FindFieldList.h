#pragma once

#include <QtCore/QStringList>

namespace orv::ui {

// The fields text a find dialog is given: field names separated by ";", shown in the
// dialog; a text that starts with "@" names the fields not to show. Entries are kept as
// written (a blank before "@" makes no exclusion list: it stays in the first entry).
class FindFieldList
{
public:
    static FindFieldList parse(const QString &text);

    bool isEmpty() const { return m_names.isEmpty(); }
    bool excludes() const { return m_exclude; }
    const QStringList &names() const { return m_names; }
    // Whether the list names the field (ignoring case).
    bool contains(const QString &fieldName) const;
    // Whether a field is shown under a non-empty list: a listed one exactly when the list
    // is no exclusion list.
    bool shows(const QString &fieldName) const { return contains(fieldName) != m_exclude; }

private:
    QStringList m_names;
    bool m_exclude = false;
};

} // namespace orv::ui
