#pragma once

#include "platform/db/FieldType.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

namespace orv {

class DataSet;

// One field of a dataset: a column of its rows or a calculated value. It reads and writes
// the dataset's active record (the current one, the one being edited, or one a reader
// moved to without moving the cursor).
class Field
{
public:
    // text: in/out; displayText: true for display, false for editing.
    using GetTextEvent = std::function<void(Field *sender, QString &text, bool displayText)>;
    using SetTextEvent = std::function<void(Field *sender, const QString &text)>;
    using FieldEvent = std::function<void(Field *sender)>;

    Field(DataSet *dataSet, const QString &name, FieldType type, int size, FieldKind kind);
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind fieldKind() const { return m_kind; }
    bool calculated() const { return m_kind == FieldKind::Calculated; }
    bool isBlob() const;
    bool isText() const;
    int size() const { return m_size; }
    int index() const;

    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label);
    int displayWidth() const;
    void setDisplayWidth(int width);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool required() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    QString origin() const { return m_origin; }
    void setOrigin(const QString &origin) { m_origin = origin; }
    // Display format of numbers and dates ("#,##0.00", "dd/mm/yyyy"), as the format helpers
    // of the core read it; display text only.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    QString editMask() const { return m_editMask; }
    void setEditMask(const QString &mask) { m_editMask = mask; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    GetTextEvent OnGetText;
    SetTextEvent OnSetText;
    FieldEvent OnChange;
    FieldEvent OnValidate;

    // Value of the active record.
    QVariant value() const;
    void setValue(const QVariant &value);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }

    QString asString() const;
    // A value of this field (the old one, say) as asString writes the field's own.
    QString textOf(const QVariant &value) const;
    void setAsString(const QString &text);
    int asInteger() const;
    void setAsInteger(int value) { setValue(value); }
    qint64 asLargeInt() const;
    void setAsLargeInt(qint64 value) { setValue(qlonglong(value)); }
    double asFloat() const;
    void setAsFloat(double value) { setValue(value); }
    // Currency: a 64-bit count of ten-thousandths.
    qint64 asCurrency() const;
    void setAsCurrency(qint64 tenThousandths);
    bool asBoolean() const;
    void setAsBoolean(bool value) { setValue(value); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &value) { setValue(value); }
    // The day itself: a date is never made a local time first (that asks the time zone's rules
    // on every call, and a day the zone skipped would come back as the next one).
    QDate asDate() const;
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray &bytes) { setValue(bytes); }
    void loadFromFile(const QString &path);

    // Edit text and display text, through OnGetText when set.
    QString text() const;
    void setText(const QString &text);
    QString displayText() const;

    // Value of the record as it was before the current edit, and the value now.
    QVariant oldValue() const;
    QVariant newValue() const { return value(); }

    bool canModify() const;
    // Whether a typed character can belong to this field's value.
    bool isValidChar(QChar c) const;
    // Asks the controls bound to this field to take the focus.
    void focusControl();

    // The value converted to this field's type (raises EDatabaseError for a bad text).
    QVariant convert(const QVariant &value) const;

    // Where the dataset keeps this field's value (column of its rows, or calculated slot).
    int slot() const { return m_slot; }
    void setSlot(int slot) { m_slot = slot; }

private:
    QString defaultText() const;

    DataSet *m_dataSet;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    QString m_displayLabel;
    int m_displayWidth = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    QString m_origin;
    QString m_editMask;
    QString m_displayFormat;
    int m_tag = 0;
    int m_slot = -1;
};

} // namespace orv
