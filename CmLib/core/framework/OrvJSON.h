#pragma once

#include "CmLib/core/framework/IOrvJSON.h"
#include "CmLib/core/framework/OrvObject.h"

class QObject;
struct QMetaObject;

// Maps the properties (Q_PROPERTY) of an object or gadget to JSON and back.
//
// Written: integers, texts, Booleans, numbers, enumerations (as the value's name), QChar (as
// empty text), dates and currency amounts (orv::DateTimeProperty, orv::CurrencyProperty) as
// numbers, and object properties: a nested object, a gadget, an orv::Collection (as an
// array of its items), a TOrvJSONStringArray (an array of its texts; other TOrvJSONArrays an
// empty array). A property name that starts with "_" is written without it.
// Read back: integers, texts, Booleans and numbers (an absent member gives 0, empty text or
// false), currency amounts, nested objects and collections; a date from its text (ISO 8601
// in UTC, milliseconds since 1970, or regional text), so that a date written as a number does
// not come back; enumerations, QChar and arrays keep their value.
class TOrvJSON : public TOrvObject, public virtual IOrvJSON
{
public:
    // Maps a QObject (a collection included); ownsInstance makes the mapping delete it.
    TOrvJSON(QObject *instance, bool ownsInstance);
    // Maps a gadget that the caller keeps.
    template <class Gadget>
    explicit TOrvJSON(Gadget *gadget)
        : TOrvJSON(&Gadget::staticMetaObject, gadget)
    {
    }
    TOrvJSON(const QMetaObject *meta, void *gadget);
    ~TOrvJSON() override;

    QString GetJSON() const override { return m_json; }
    void SetJSON(const QString &text) override;
    QString ToJSON() const override;

    bool GetIndent() const { return m_indent; }
    void SetIndent(bool indent) { m_indent = indent; }

private:
    bool m_indent = true;
    QObject *m_instance = nullptr;
    const QMetaObject *m_gadgetMeta = nullptr;
    void *m_gadget = nullptr;
    bool m_ownsInstance = false;
    QString m_json;
};
