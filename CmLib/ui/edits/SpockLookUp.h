#pragma once

#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <optional>

class TCmSpockCustom;

namespace orv {
class DataSet;
class Field;
} // namespace orv

namespace orv::ui {

// An edit's text as a value of a lookup key field's type: the text for text fields, a whole
// number for integer (and Boolean) fields, a number for decimal fields (thousands separators
// ignored), a moment for date and time fields; none when the text is no such value (a text
// that is no number finds no key, not the key 0).
std::optional<QVariant> lookUpKeyOf(const orv::Field *keyField, const QString &text);

// The record (1-based) of the lookup dataset whose key field holds the value, compared whole
// and without case; 0 when none. The cursor does not move: the dataset is often one that
// other windows show.
int findLookUpRecord(orv::DataSet *dataSet, const QString &keyField, const QVariant &value);

// The lookup dataset's after-open event while an edit watches it: the edit's refresh first,
// then the event the dataset had before. Edits that share a dataset chain their hooks; one that
// goes away or leaves the dataset switches its hook off, and hooks switched off leave the
// chain as soon as they are on top of it.
class LookUpAfterOpenHook
{
public:
    using Event = std::function<void(orv::DataSet *)>;

    static void install(orv::DataSet *dataSet, TCmSpockCustom *edit, const std::function<void()> &refresh);
    static void remove(orv::DataSet *dataSet, const TCmSpockCustom *edit);

    void operator()(orv::DataSet *dataSet) const;

private:
    struct State
    {
        const TCmSpockCustom *edit;
        std::function<void()> refresh;
        bool active = true;
    };
    std::shared_ptr<State> m_state;
    Event m_kept;
};

} // namespace orv::ui
