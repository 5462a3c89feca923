/*
 * Shows and takes numbers in a data-aware edit, keeping the text, the null flag and the unbound
 * value in step. DataChange brings a value to the screen: from the field when bound, otherwise
 * from m_value while focused and from the typed text once the focus is gone. UpdateData takes the
 * text back to the field. Both directions, the setters and the key checks share m_format, so a
 * changed setting makes the text be built again. Keys pass KeyPress, which tests the text they
 * would produce before letting them in.
 */
#include "CmLib/ui/edits/CmSpockFloat.h"

#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"

using orv::FieldType;
using orv::ui::SpockNumberFormat;

namespace {

// The field must not be null, here and in the two tests below.
bool isDecimalField(const orv::Field *field)
{
    const FieldType type = field->dataType();
    return type == FieldType::Float || type == FieldType::Currency || type == FieldType::BCD;
}

bool isIntegerField(const orv::Field *field)
{
    const FieldType type = field->dataType();
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::LargeInt;
}

bool isNumberField(const orv::Field *field)
{
    return isDecimalField(field) || isIntegerField(field);
}

} // namespace

TCmSpockFloat::TCmSpockFloat(QWidget *parent) : TCmSpockCustom(parent)
{
    SetAlignment(taRightJustify);
}

TCmSpockFloat::~TCmSpockFloat() = default;

// Settings ----------------------------------------------------------------------------------

void TCmSpockFloat::formatChanged()
{
    DataLink()->Reset();
}

void TCmSpockFloat::SetDecimalPlaces(std::uint8_t places)
{
    m_format.DecimalPlaces = places;
    formatChanged();
}

void TCmSpockFloat::SetRightZeros(bool on)
{
    m_format.RightZeros = on;
    formatChanged();
}

void TCmSpockFloat::SetLeftZeros(bool on)
{
    m_format.LeftZeros = on;
    formatChanged();
}

void TCmSpockFloat::SetUseSeparator(bool on)
{
    m_format.UseSeparator = on;
    formatChanged();
}

void TCmSpockFloat::SetZeroEmpty(bool on)
{
    m_format.ZeroEmpty = on;
    formatChanged();
}

void TCmSpockFloat::SetNullEmpty(bool on)
{
    m_format.NullEmpty = on;
    formatChanged();
}

// A request for a list edit is ignored without an error, and the kind set before stays.
void TCmSpockFloat::SetEditKind(TOrvEditKind kind)
{
    if (kind != ekList)
        TCmSpockCustom::SetEditKind(kind);
}

// The forms ---------------------------------------------------------------------------------

// Decimals for the edit's own value and for fields that hold them.
bool TCmSpockFloat::withDecimals() const
{
    // Bound to an integer field, or to a name with no field behind it, the edit works without
    // decimals.
    const orv::Field *field = GetField();
    return !IsBound() || (field && isDecimalField(field));
}

QString TCmSpockFloat::GetDisplayPattern() const
{
    return m_format.DisplayPattern(withDecimals());
}

QString TCmSpockFloat::formatted(bool isNull, double value) const
{
    return m_format.Format(isNull, value, withDecimals(), EditFocused());
}

// The value ---------------------------------------------------------------------------------

double TCmSpockFloat::FloatValue() const
{
    if (!IsBound())
        return m_value;
    // asCurrency counts ten-thousandths, so 123400 becomes 12.34. A missing or non-numeric field
    // reads as 0.
    const orv::Field *field = GetField();
    return field && isNumberField(field) ? double(field->asCurrency()) / 10000.0 : 0.0;
}

void TCmSpockFloat::SetFloatValue(double value)
{
    SetNullFlag(false);
    SetText(formatted(false, value));
    // Bound, FloatValue keeps reading the field, so only an unbound edit stores the number.
    if (!IsBound())
        m_value = value;
}

// Turning null off changes the value to 0 only if the edit was null; a number already there stays.
void TCmSpockFloat::SetIsNull(bool on)
{
    if (on)
        Clear();
    else if (IsNull())
        SetFloatValue(0);
    // Has to come after Clear, which goes through SetFloatValue and so resets the flag to false.
    if (!IsBound())
        SetNullFlag(on);
}

void TCmSpockFloat::Clear()
{
    // Zeroes the unbound value too, so no old number is left behind the cleared text.
    SetFloatValue(0);
    TCmSpockCustom::Clear();
}

QString TCmSpockFloat::GetFieldText() const
{
    const orv::Field *field = GetField();
    return field ? formatted(field->isNull(), FloatValue()) : QString();
}

// Escape and the lookups compare the typed value with the field's in the display form.
QString TCmSpockFloat::GetValueText() const
{
    // With both separators gone, any zero reads as the integer 0: "0,00" becomes "000". A null
    // edit showing such a zero, or no number, therefore compares as empty text, not as a typed 0.
    const QString digits = QString(Text()).remove(orv::formatSettings().thousandSeparator)
                               .remove(orv::formatSettings().decimalSeparator);
    bool integer = false;
    const qlonglong number = digits.toLongLong(&integer);
    if (IsNull() && (!integer || number == 0))
        return QString();
    return formatted(IsNull(), SpockNumberFormat::Parse(Text()).value_or(0));
}

// Binding -------------------------------------------------------------------------------------

void TCmSpockFloat::SetDataField(const QString &name)
{
    // The base binds first, since GetField can only then find the field to check. A name that
    // yields no field is accepted, and DataChange shows empty text for it.
    TCmSpockCustom::SetDataField(name);
    const orv::Field *field = GetField();
    if (!IsBound() || !field || isNumberField(field))
        return;
    const QString fieldName = field->fieldName();
    const QString dataSetName = field->dataSet()->objectName();
    // Unbinds before throwing, so a caller that catches the error has an unbound edit, not one
    // tied to an unusable field.
    TCmSpockCustom::SetDataField(QString());
    throw orv::Exception(QStringLiteral("Invalid field type. Field \"%1\", DataSet \"%2\" - Control \"%3\"")
                             .arg(fieldName, dataSetName, objectName()));
}

void TCmSpockFloat::DataChange()
{
    UpdateGuard guard(this);
    if (IsBound()) {
        SetEditMask(QString());
        orv::Field *field = GetField();
        if (!field || !isNumberField(field)) {
            // (a field of another type is refused by the DataField setter, unread)
            SetShownText(QString());
        } else if (EditFocused() && DataLink()->CanModify()) {
            SetShownText(SpockNumberFormat::EditingForm(formatted(field->isNull(), FloatValue())));
        } else {
            SetShownText(formatted(field->isNull(), FloatValue()));
            // Changes still pending in the record keep the edit marked as modified after its text
            // is rebuilt.
            if (DataLink()->Editing() && DataLink()->Modified())
                Surface()->setModified(true);
        }
        // A lookup describes each record's value (not the one it was left with).
        RefreshLookUpDescription();
        return;
    }
    // Settings may still be arriving during loading; Loaded calls DataChange again afterwards.
    if (orv::ui::isLoading(this))
        return;
    // With the focus, m_value is the source; without it, the text is, so this is where a typed
    // number becomes the unbound value. Text that does not parse counts as 0.
    if (EditFocused()) {
        SetShownText(SpockNumberFormat::EditingForm(formatted(NullFlag(), m_value)));
    } else if (NullFlag() && NullEmpty()) {
        // Shown empty, and still null (not the zero that Clear would make of it).
        m_value = 0;
        SetShownText(QString());
    } else {
        m_value = SpockNumberFormat::Parse(Text()).value_or(0);
        SetShownText(formatted(NullFlag(), m_value));
    }
}

// A lone "-" writes zero.
void TCmSpockFloat::UpdateData()
{
    UpdateGuard guard(this);
    orv::Field *field = GetField();
    if (!IsBound() || !field)
        return;
    // The editing form has no grouping, so the field converts a bare number.
    const QString text = SpockNumberFormat::EditingForm(Text());
    WriteField([&] {
        if (text == QLatin1String("-"))
            field->setValue(0);
        else
            field->setText(text);
    });
}

void TCmSpockFloat::SetText(const QString &text)
{
    TCmSpockCustom::SetText(text);
    // Text set into a bound edit without the focus decides the null flag: blank means null, while
    // "0" is a value. Typing and running updates leave the flag alone.
    if (UpdateCount == 0 && IsBound() && !EditFocused()) {
        SetNullFlag(text.trimmed().isEmpty());
        m_value = SpockNumberFormat::Parse(text).value_or(0);
    }
}

void TCmSpockFloat::Loaded()
{
    TCmSpockCustom::Loaded();
    DataChange();
}

// Keys ----------------------------------------------------------------------------------------

// Numbers only: signs and digits, and the decimal separator for a field with decimals.
bool TCmSpockFloat::IsValidFieldChar(const orv::Field *field, QChar c) const
{
    // isDigit also accepts digits of other scripts, hence the ASCII limit. The place of a sign is
    // not checked here but in IsValidKey.
    if (c.isDigit() || c == u'+' || c == u'-')
        return c.unicode() < 128;
    return isDecimalField(field) && c == orv::formatSettings().decimalSeparator;
}

bool TCmSpockFloat::KeyPress(QChar &c)
{
    if (c.unicode() == 27) {
        // Escape shows the value from before editing, bound or not.
        TCmSpockCustom::KeyPress(c);
        Reset();
        return false;
    }
    // Comma and point both serve as the decimal key. The swap to the configured separator comes
    // before the base call, because IsValidFieldChar compares against that separator only.
    if (c == u',' || c == u'.') {
        if (DecimalPlaces() == 0)
            return false;
        c = orv::formatSettings().decimalSeparator;
    }
    if (!TCmSpockCustom::KeyPress(c))
        return false;
    // Control characters such as backspace (8) add no text and skip the number test.
    return c.unicode() < 32 || IsValidKey(c);
}

bool TCmSpockFloat::IsValidKey(QChar c) const
{
    // Judges the whole resulting text, not the character alone: a digit typed over a full
    // selection is tested as a one-digit number.
    return m_format.AcceptsText(Surface()->textAfterTyping(QString(c)));
}

void TCmSpockFloat::ExitEdit()
{
    // Unbound, typed text decides whether the edit is null; a visit without typing keeps the flag
    // as it was.
    if (!IsBound() && Surface()->isModified())
        SetNullFlag(Text().trimmed().isEmpty());
    TCmSpockCustom::ExitEdit();
}
