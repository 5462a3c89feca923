/*
 * Turns typed text into a lookup key, finds the record that holds it, and keeps edits refreshed
 * when their lookup dataset opens. The hooks form a chain through AfterOpen: each holds the
 * handler that was there before it and calls it after its own refresh. An edit that installs a
 * hook must remove it before it goes away, since the refresh may reach into the edit.
 */
#include "CmLib/ui/edits/SpockLookUp.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateConvert.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

namespace orv::ui {

std::optional<QVariant> lookUpKeyOf(const orv::Field *keyField, const QString &text)
{
    switch (keyField->dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Boolean:
        if (const std::optional<qint64> number = tryStrToInt64(text.trimmed()))
            return QVariant(qlonglong(*number));
        return std::nullopt;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        // With "." as thousands separator and "," as decimal one, "1.234,5" becomes "1234,5" and
        // then 1234.5.
        if (const std::optional<double> number = tryStrToFloat(QString(text).remove(formatSettings().thousandSeparator)))
            return QVariant(*number);
        return std::nullopt;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        if (const std::optional<TDateTime> moment = tryStrToDateTime(text, formatSettings()))
            return QVariant(toQDateTime(*moment));
        return std::nullopt;
    default:
        return QVariant(text);
    }
}

int findLookUpRecord(orv::DataSet *dataSet, const QString &keyField, const QVariant &value)
{
    return dataSet->findRecord(keyField, QVariantList{value}, LocateOption::CaseInsensitive);
}

void LookUpAfterOpenHook::install(orv::DataSet *dataSet, TCmSpockCustom *edit, const std::function<void()> &refresh)
{
    LookUpAfterOpenHook hook;
    // std::function copies the hook, so the state is shared: switching it off through one copy
    // reaches them all.
    hook.m_state = std::make_shared<State>(State{edit, refresh});
    hook.m_kept = dataSet->AfterOpen;
    dataSet->AfterOpen = hook;
}

void LookUpAfterOpenHook::remove(orv::DataSet *dataSet, const TCmSpockCustom *edit)
{
    // The edit's hook is switched off wherever it stands in the chain; the switched-off hooks
    // on top are taken out (one under another edit's stays until that one goes).
    Event *event = &dataSet->AfterOpen;
    // With A installed before B the chain is B, A, old handler. Removing A only switches it off
    // under B; removing B then takes out both.
    while (auto *hook = event->target<LookUpAfterOpenHook>()) {
        if (hook->m_state->edit == edit && hook->m_state->active) {
            hook->m_state->active = false;
            break;
        }
        event = &hook->m_kept;
    }
    // Switched-off hooks that are on top go.
    while (auto *hook = dataSet->AfterOpen.target<LookUpAfterOpenHook>()) {
        if (hook->m_state->active)
            break;
        // Copied out first, because assigning to AfterOpen destroys the hook that owns m_kept.
        const Event kept = hook->m_kept;
        dataSet->AfterOpen = kept;
    }
}

void LookUpAfterOpenHook::operator()(orv::DataSet *dataSet) const
{
    if (m_state->active && m_state->refresh)
        m_state->refresh();
    if (m_kept)
        m_kept(dataSet);
}

} // namespace orv::ui
