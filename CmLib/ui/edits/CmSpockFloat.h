#pragma once

#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/edits/SpockNumberFormat.h"

// The data-aware edit for numbers: amounts with decimals, or integers such as protocol
// numbers. It shows a value in a display form built from its settings (grouping, decimal
// places, zeros), takes it in an editing form without grouping, lets only keys through that
// keep the text a number within its integer and decimal places, and, unbound, holds a value of
// its own (FloatValue, IsNull). A plain or a lookup edit, never a list edit.
class TCmSpockFloat : public TCmSpockCustom
{
    Q_OBJECT

public:
    explicit TCmSpockFloat(QWidget *parent = nullptr);
    ~TCmSpockFloat() override;

    std::uint8_t DecimalPlaces() const { return m_format.DecimalPlaces; }
    virtual void SetDecimalPlaces(std::uint8_t places);
    std::uint8_t IntegerPlaces() const { return m_format.IntegerPlaces; }
    void SetIntegerPlaces(std::uint8_t places) { m_format.IntegerPlaces = places; }
    bool RightZeros() const { return m_format.RightZeros; }
    virtual void SetRightZeros(bool on);
    bool LeftZeros() const { return m_format.LeftZeros; }
    virtual void SetLeftZeros(bool on);
    bool UseSeparator() const { return m_format.UseSeparator; }
    virtual void SetUseSeparator(bool on);
    bool ZeroEmpty() const { return m_format.ZeroEmpty; }
    virtual void SetZeroEmpty(bool on);
    bool NullEmpty() const { return m_format.NullEmpty; }
    virtual void SetNullEmpty(bool on);
    // Kept in layouts; no behaviour.
    bool FormatOnEditing() const { return m_formatOnEditing; }
    void SetFormatOnEditing(bool on) { m_formatOnEditing = on; }

    // The value: the field's (at currency precision, four decimal places) or the edit's own.
    double FloatValue() const;
    virtual void SetFloatValue(double value);
    virtual void SetIsNull(bool on);

    virtual QString GetDisplayPattern() const;
    // Whether a character may be typed at the cursor (over the selection).
    virtual bool IsValidKey(QChar c) const;

    void SetDataField(const QString &name) override;
    void SetEditKind(TOrvEditKind kind) override;
    void SetText(const QString &text) override;
    void Clear() override;
    QString GetFieldText() const override;
    QString GetValueText() const override;
    void CreateCmPanel() override {}
    void Loaded() override;

protected:
    void DataChange() override;
    void UpdateData() override;
    bool KeyPress(QChar &c) override;
    bool IsValidFieldChar(const orv::Field *field, QChar c) const override;
    void ExitEdit() override;

private:
    bool withDecimals() const;
    QString formatted(bool isNull, double value) const;
    // A setting of the forms changed: the shown text is built again.
    void formatChanged();

    orv::ui::SpockNumberFormat m_format;
    bool m_formatOnEditing = false;
    double m_value = 0;
};
