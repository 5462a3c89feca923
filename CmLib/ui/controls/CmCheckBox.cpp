/*
 * Ties a check box to a database field through a field data link. When the link reports changed
 * data, readField turns a Boolean, or a slice of a text field, into a check state; when the link
 * asks for the data, writeField turns the state back into field content. A click on a bound box
 * runs Edit, Modify, the state change and UpdateRecord in that order. Without a data source the
 * box just toggles.
 */
#include "CmLib/ui/controls/CmCheckBox.h"

#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exception.h"

using orv::FieldType;

namespace {

bool isStringField(const orv::Field *field)
{
    return field->dataType() == FieldType::String || field->dataType() == FieldType::FixedChar;
}

// Letters A to Z in upper case, every other character as it is.
QString upperAscii(QString text)
{
    // Subtracting 32 maps a (97) to A (65); é and other letters outside ASCII stay as they are, so
    // they compare exactly even when case is ignored.
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

} // namespace

TCmCheckBox::TCmCheckBox(QWidget *parent)
    : QCheckBox(parent), m_commonProperties(new TCommonProperties(this)), m_dataLink(std::make_unique<TCmFieldDataLink>())
{
    m_dataLink->SetControl(this);
    m_dataLink->OnDataChange = [this] { readField(); };
    m_dataLink->OnUpdateData = [this] { writeField(); };
}

TCmCheckBox::~TCmCheckBox()
{
    // The link's callbacks capture this, and the value strings are declared after the link, so
    // they would be destroyed before it. Resetting here ends the link while every member still
    // exists.
    m_dataLink.reset();
}

QString TCmCheckBox::DataField() const
{
    return m_dataLink->FieldName();
}

void TCmCheckBox::SetDataField(const QString &name)
{
    m_dataLink->SetFieldName(name.toUpper());
    if (const orv::Field *field = m_dataLink->Field())
        setText(field->displayLabel());
}

orv::DataSource *TCmCheckBox::DataSource() const
{
    return m_dataLink->dataSource();
}

void TCmCheckBox::SetDataSource(orv::DataSource *source)
{
    m_dataLink->setDataSource(source);
}

bool TCmCheckBox::isBound() const
{
    return m_dataLink->dataSource() != nullptr;
}

TCheckBoxState TCmCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCmCheckBox::SetState(TCheckBoxState state)
{
    setCheckState(state == cbChecked ? Qt::Checked : state == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TCmCheckBox::SetChecked(bool checked)
{
    if (!isBound() || m_dataLink->active())
        setChecked(checked);
}

// A text field (a slice of it holds the value) or a Boolean field; a text field long enough
// for the slice.
void TCmCheckBox::check(const orv::Field *field) const
{
    const QString where = QStringLiteral("DataSet: ") + field->dataSet()->objectName() + QStringLiteral(" - Field: ")
                          + DataField() + QStringLiteral(" - Object: ") + objectName();
    if (field->dataType() == FieldType::Boolean)
        return;
    if (!isStringField(field))
        throw orv::Exception(QStringLiteral("Invalid Field Type. ") + where);
    // The slice must end inside the field: OffSet 3 with DataLength 2 needs a size of at least 3 +
    // 2 - 1 = 4.
    if (field->size() < m_offSet + m_dataLength - 1)
        throw orv::Exception(QStringLiteral("Invalid Field Size, OffSet or DataLength property value. ") + where);
}

QString TCmCheckBox::fieldText(const orv::Field *field) const
{
    return field->asString().leftJustified(field->size(), u' ');
}

void TCmCheckBox::readField()
{
    const orv::Field *field = m_dataLink->Field();
    if (!isBound() || !field)
        return;
    check(field);
    if (field->dataType() == FieldType::Boolean) {
        if (field->isNull())
            SetState(AllowGrayed() ? cbGrayed : cbUnchecked);
        else
            SetState(field->asBoolean() ? cbChecked : cbUnchecked);
        return;
    }
    // OffSet counts from 1, mid from 0. With text TFT, OffSet 2 and DataLength 1, the slice is F.
    QString slice = fieldText(field).mid(m_offSet - 1, m_dataLength);
    QString forTrue = ValueForTrue();
    QString forFalse = ValueForFalse();
    if (!m_caseSensitive) {
        slice = upperAscii(slice);
        forTrue = upperAscii(forTrue);
        forFalse = upperAscii(forFalse);
    }
    // The true value wins if both values are equal. A slice matching neither shows grayed when
    // that is allowed, otherwise unchecked.
    if (slice == forTrue)
        SetState(cbChecked);
    else if (slice == forFalse || !AllowGrayed())
        SetState(cbUnchecked);
    else
        SetState(cbGrayed);
}

void TCmCheckBox::writeField()
{
    orv::Field *field = m_dataLink->Field();
    if (!isBound() || !field)
        return;
    check(field);
    const TCheckBoxState state = State();
    if (field->dataType() == FieldType::Boolean) {
        // Grayed is stored as null, which readField shows as grayed again; where grayed is not
        // allowed it is written as false.
        if (state == cbGrayed && AllowGrayed())
            field->clear();
        else
            field->setAsBoolean(state == cbChecked);
        return;
    }
    QString value;
    if (state == cbChecked)
        value = ValueForTrue().leftJustified(m_dataLength, u' ');
    else if (state == cbGrayed && AllowGrayed())
        value = QString(m_dataLength, u' ');
    else
        value = ValueForFalse().leftJustified(m_dataLength, u' ');
    QString text = fieldText(field);
    // The value is exactly DataLength long by now, so neighbouring slices keep their positions:
    // TFT with F written at OffSet 3 becomes TFF.
    text.replace(m_offSet - 1, m_dataLength, value);
    field->setAsString(text);
}

// A click: unchecked and grayed become checked, checked becomes unchecked; bound, the record
// takes the new value at once (a failure leaves the focus here and is reported).
void TCmCheckBox::nextCheckState()
{
    if (isBound()) {
        m_dataLink->Edit();
        m_dataLink->Modify();
    }
    // State is read after Edit, so the toggle starts from whatever readField may have set
    // meanwhile.
    SetState(State() == cbChecked ? cbUnchecked : cbChecked);
    if (!isBound())
        return;
    try {
        m_dataLink->UpdateRecord();
    } catch (const std::exception &error) {
        setFocus(Qt::OtherFocusReason);
        orv::ui::Application::HandleException(this, error);
    }
}
