/*
 * Shows and edits a date as masked text, either bound to a string, Date or DateTime field or
 * holding a value of its own. m_format supplies the mask and converts between display text,
 * storage text and the date number. DataChange carries the field's value to the screen and
 * UpdateData parses the shown text back into the field, so the shown text is the only copy of the
 * date being edited. Text is formatted differently while the edit has the focus, and 0 serves as
 * the date number for "no date".
 */
#include "CmLib/ui/edits/CmSpockDate.h"

#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/ConvertError.h"
#include "platform/rtl/Exception.h"

using orv::FieldType;

namespace {

bool isStringField(const orv::Field *field)
{
    return field->dataType() == FieldType::String || field->dataType() == FieldType::FixedChar;
}

bool isDateField(const orv::Field *field)
{
    return field->dataType() == FieldType::Date || field->dataType() == FieldType::DateTime;
}

// Returned rather than thrown, so that SetDataField can undo the binding between building the
// message and throwing it. The field must belong to a dataset, whose name is read here.
orv::Exception invalidFieldType(const orv::Field *field, const QString &control)
{
    return orv::Exception(QStringLiteral("Invalid field type. Field \"%1\", DataSet \"%2\" - Control \"%3\"")
                              .arg(field->fieldName(), field->dataSet()->objectName(), control));
}

} // namespace

TCmSpockDate::TCmSpockDate(QWidget *parent) : TCmSpockCustom(parent)
{
}

TCmSpockDate::~TCmSpockDate() = default;

void TCmSpockDate::SetDisplayFormat(TOrvDateDisplayFormat format)
{
    if (format == m_format.DisplayFormat)
        return;
    m_format.DisplayFormat = format;
    ApplyDisplayMask();
}

void TCmSpockDate::SetZeroEmpty(bool on)
{
    m_format.ZeroEmpty = on;
    DataLink()->Reset();
}

void TCmSpockDate::SetNullEmpty(bool on)
{
    m_format.NullEmpty = on;
    DataLink()->Reset();
}

void TCmSpockDate::ApplyDisplayMask()
{
    SetEditMask(m_format.EditMask());
}

// The value ---------------------------------------------------------------------------------

QString TCmSpockDate::GetDigits() const
{
    // Only slashes and outer blanks go: "12/03/2024" gives "12032024", and a mask with nothing
    // typed gives an empty string, which is the test for "no date entered" throughout.
    return QString(Text()).remove(u'/').trimmed();
}

QString TCmSpockDate::GetValueText() const
{
    return GetDigits().isEmpty() ? QString() : Text();
}

TDateTime TCmSpockDate::Date() const
{
    // Empty and unreadable text both come back as 0, so a caller can't tell them apart by this
    // result. Parsing goes straight to m_format because ParseDisplayText may also set the null
    // flag.
    if (GetDigits().isEmpty())
        return 0;
    return m_format.ParseDisplay(Text(), QDate::currentDate()).value_or(0);
}

void TCmSpockDate::SetDate(TDateTime value)
{
    // Setting 0 over an empty or unreadable text ends here, since Date() is already 0 for both.
    if (value == Date())
        return;
    UpdateGuard guard(this);
    if (IsBound()) {
        DataLink()->Edit();
        // The new text must be shown before the record is updated, because UpdateData takes the
        // value from Text(). Here 0 counts as blank; without a field, the format's own rules
        // decide how 0 looks.
        SetShownText(FormatDisplayText(value == 0, value));
        DataLink()->Modify();
        DataLink()->UpdateRecord();
    } else {
        SetShownText(FormatDisplayText(false, value));
    }
}

QString TCmSpockDate::FormatDisplayText(bool blank, TDateTime value) const
{
    return m_format.FormatDisplay(blank, value, EditFocused());
}

QString TCmSpockDate::FormatStorageText(bool blank, TDateTime value) const
{
    return m_format.FormatStorage(blank, value);
}

std::optional<TDateTime> TCmSpockDate::ParseDisplayText(const QString &text)
{
    const std::optional<TDateTime> date = m_format.ParseDisplay(text, QDate::currentDate());
    // A failed parse marks the edit null only once the text has reached the minimum length; a
    // shorter, half-typed date returns no value and leaves the flag alone.
    if (!date && text.size() >= m_format.MinimumLength())
        SetNullFlag(true);
    return date;
}

std::optional<TDateTime> TCmSpockDate::ParseStorageText(const QString &text) const
{
    return m_format.ParseStorage(text);
}

// A string field holds the date in its storage form; one without a date (null, empty or
// blank) shows blank instead of failing on its size.
QString TCmSpockDate::fieldDisplayText(const orv::Field *field) const
{
    if (isStringField(field)) {
        const QString stored = field->asString();
        if (stored.trimmed().isEmpty())
            return FormatDisplayText(true, 0);
        // Stored text that can't be parsed is formatted as date 0, not reported as an error.
        return FormatDisplayText(field->isNull(), ParseStorageText(stored).value_or(0));
    }
    return FormatDisplayText(field->isNull(), field->isNull() ? 0 : orv::toDateTime(field->asDateTime()));
}

QString TCmSpockDate::GetFieldText() const
{
    const orv::Field *field = GetField();
    return field ? fieldDisplayText(field) : QString();
}

// Binding -------------------------------------------------------------------------------------

void TCmSpockDate::SetDataField(const QString &name)
{
    TCmSpockCustom::SetDataField(name);
    const orv::Field *field = GetField();
    if (!IsBound() || !field || isStringField(field) || isDateField(field))
        return;
    // The error is built while the field is still bound, then the binding is dropped, so a refused
    // field doesn't stay attached after the throw.
    const orv::Exception error = invalidFieldType(field, objectName());
    TCmSpockCustom::SetDataField(QString());
    throw error;
}

void TCmSpockDate::DataChange()
{
    UpdateGuard guard(this);
    if (IsBound()) {
        const orv::Field *field = GetField();
        if (!field || !(isStringField(field) || isDateField(field))) {
            // (a field of another type is refused by the DataField setter, unread)
            SetEditMask(QString());
            SetShownText(QString());
            return;
        }
        ApplyDisplayMask();
        SetShownText(fieldDisplayText(field));
        if (!(EditFocused() && DataLink()->CanModify()) && DataLink()->Editing() && DataLink()->Modified())
            Surface()->setModified(true);
        return;
    }
    if (orv::ui::isLoading(this))
        return;
    QString taken;
    if (EditFocused()) {
        // The digits are taken before the mask changes and read back through the new one, so that
        // parsing sees the text with its separators.
        const QString digits = GetDigits();
        ApplyDisplayMask();
        SetShownText(digits);
        taken = Text();
    } else {
        taken = Text();
        SetEditMask(QString());
    }
    const std::optional<TDateTime> date = ParseDisplayText(taken);
    const bool blank = !date || QString(taken).remove(u'/').trimmed().isEmpty();
    SetShownText(FormatDisplayText(blank, date.value_or(0)));
}

// A typed text that is no date is refused with the conversion message, and stays typed.
void TCmSpockDate::UpdateData()
{
    UpdateGuard guard(this);
    orv::Field *field = GetField();
    if (!IsBound() || !field)
        return;
    const bool typed = !GetDigits().isEmpty();
    const std::optional<TDateTime> date = ParseDisplayText(Text());
    WriteField([&] {
        // Thrown inside the callback so that WriteField fires OnUpdateError. Past this check,
        // typed text is sure to have a date, which the dereferences below rely on.
        if (typed && !date)
            throw orv::ConvertError(QStringLiteral("'%1' is not a valid date").arg(Text()));
        if (!isStringField(field) && !isDateField(field))
            throw invalidFieldType(field, objectName());
        ValidateMask();
        if (!typed)
            field->clear();
        else if (isStringField(field))
            field->setAsString(FormatStorageText(*date == 0, *date));
        else
            field->setAsDateTime(orv::toQDateTime(*date));
    });
}

// Keys ----------------------------------------------------------------------------------------

// Digits and the slash, and the keys that edit: Backspace, Enter, Escape.
bool TCmSpockDate::KeyPress(QChar &c)
{
    if (!TCmSpockCustom::KeyPress(c))
        return false;
    const ushort code = c.unicode();
    // The slash (47) comes directly before "0" (48), so one range covers it and the ten digits.
    // The base class runs first and may have changed the character.
    return code == 8 || code == 13 || code == 27 || (code >= u'/' && code <= u'9');
}
