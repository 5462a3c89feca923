/*
 * Runs the rules of one evaluation in their order. Execute gets the class through GetEvalClass,
 * makes an instance that lives until it returns, and lets the before event, the rule's method and
 * the after event write into one shared entry.
 */
#include "CmLib/ui/entry/CmEvaluate.h"

#include "CmLib/ui/common/ComponentOwner.h"
#include "platform/db/DataSet.h"

TCmEvaluate::TCmEvaluate(QObject *owner) : QObject(owner)
{
}

TCmEvaluate::~TCmEvaluate() = default;

bool TCmEvaluate::ownerLoading() const
{
    // A parent that is not a ComponentOwner, or no parent, counts as not loading.
    const auto *owner = dynamic_cast<const orv::ui::ComponentOwner *>(parent());
    return owner && owner->Loading();
}

void TCmEvaluate::Execute()
{
    if (ownerLoading())
        return;
    TEvalClass evalClass;
    if (GetEvalClass)
        GetEvalClass(evalClass);
    if (!evalClass)
        return;
    const std::unique_ptr<TEvaluation> evaluation = evalClass();
    m_errorList.Clear();
    TEvalInfo info;
    for (const TEvaluation::Rule &rule : evaluation->Rules()) {
        TCmErrors *errors = m_errorList.Add(rule.FieldName);
        const TEvalItem *item = Evals.FindItem(rule.FieldName);
        info.Field = m_dataSet ? m_dataSet->findField(rule.FieldName) : nullptr;
        info.DataSet = m_dataSet;
        // A field without an item in Evals gives null for both events, and an event left
        // unassigned is skipped too.
        for (const TOnEvaluate *step : {item ? &item->OnBeforeEvaluate : nullptr, &rule.Method,
                                        item ? &item->OnAfterEvaluate : nullptr})
            if (step && *step)
                (*step)(info, *errors);
        // This rule's entry was added last, so Count() - 1 is its index; fields without findings
        // leave no entry.
        if (errors->GetCount() == 0)
            m_errorList.Delete(m_errorList.Count() - 1);
    }
}
