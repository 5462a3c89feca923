#pragma once

#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/edits/SpockDateFormat.h"

// The data-aware edit for dates. It shows a date in one of three Brazilian display formats
// (day/month/year, month/year, day/month) through an edit mask while focused, completes partly
// typed dates from its defaults (two-digit years by a pivot), and writes a date or date-time
// field, or a string field in a compact storage format. Unbound, it holds its value in its
// text (Date). Always a plain edit.
class TCmSpockDate : public TCmSpockCustom
{
    Q_OBJECT

public:
    explicit TCmSpockDate(QWidget *parent = nullptr);
    ~TCmSpockDate() override;

    TOrvDateDisplayFormat DisplayFormat() const { return m_format.DisplayFormat; }
    virtual void SetDisplayFormat(TOrvDateDisplayFormat format);
    TOrvDateStorageFormat StorageFormat() const { return m_format.StorageFormat; }
    void SetStorageFormat(TOrvDateStorageFormat format) { m_format.StorageFormat = format; }
    std::int16_t BaseYear() const { return m_format.BaseYear; }
    void SetBaseYear(std::int16_t year) { m_format.BaseYear = year; }
    std::uint8_t DefaultDay() const { return m_format.DefaultDay; }
    void SetDefaultDay(std::uint8_t day) { m_format.DefaultDay = day; }
    std::uint8_t DefaultMonth() const { return m_format.DefaultMonth; }
    void SetDefaultMonth(std::uint8_t month) { m_format.DefaultMonth = month; }
    std::int16_t DefaultYear() const { return m_format.DefaultYear; }
    void SetDefaultYear(std::int16_t year) { m_format.DefaultYear = year; }
    bool ZeroEmpty() const { return m_format.ZeroEmpty; }
    void SetZeroEmpty(bool on);
    bool NullEmpty() const { return m_format.NullEmpty; }
    void SetNullEmpty(bool on);
    // Kept in layouts; no behaviour.
    bool UseJoker() const { return m_useJoker; }
    void SetUseJoker(bool on) { m_useJoker = on; }

    // The value: 0 while nothing is typed or the text is no valid date.
    TDateTime Date() const;
    virtual void SetDate(TDateTime value);

    // The text without its slashes, trimmed.
    virtual QString GetDigits() const;
    virtual QString FormatDisplayText(bool blank, TDateTime value) const;
    virtual QString FormatStorageText(bool blank, TDateTime value) const;
    // Reads the text in the display format; an invalid date makes the edit null.
    virtual std::optional<TDateTime> ParseDisplayText(const QString &text);
    virtual std::optional<TDateTime> ParseStorageText(const QString &text) const;
    virtual void ApplyDisplayMask();

    void SetDataField(const QString &name) override;
    QString GetFieldText() const override;
    QString GetValueText() const override;
    void CreateCmPanel() override {}

protected:
    void DataChange() override;
    void UpdateData() override;
    bool KeyPress(QChar &c) override;

private:
    // The field's value in the display form.
    QString fieldDisplayText(const orv::Field *field) const;

    orv::ui::SpockDateFormat m_format;
    bool m_useJoker = false;
};
