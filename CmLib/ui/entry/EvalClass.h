#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>

namespace orv {
class DataSet;
class Field;
}

class TCmErrors;

// What an evaluation method is told: the field of its rule (none when the dataset lacks it)
// and the dataset. One record serves a whole evaluation; Text and Extra are the evaluation
// class's own.
struct TEvalInfo
{
    orv::Field *Field = nullptr;
    orv::DataSet *DataSet = nullptr;
    QString Text;
    QVariantMap Extra;
};

using TOnEvaluate = std::function<void(TEvalInfo &evalInfo, TCmErrors &errors)>;

// An evaluation class: an ordered list of rules, each an evaluation method and the field it
// checks. A window's code derives one and adds its rules in the constructor.
class TEvaluation
{
public:
    struct Rule
    {
        TOnEvaluate Method;
        QString FieldName;
    };

    virtual ~TEvaluation() = default;
    const QList<Rule> &Rules() const { return m_rules; }

protected:
    void AddRule(const QString &fieldName, TOnEvaluate method) { m_rules.append({std::move(method), fieldName}); }

private:
    QList<Rule> m_rules;
};

// The class reference: makes an instance, lives for one evaluation.
using TEvalClass = std::function<std::unique_ptr<TEvaluation>()>;
using TGetEvalClassEvent = std::function<void(TEvalClass &evalClass)>;

template <class T>
TEvalClass EvalClass()
{
    return [] { return std::unique_ptr<TEvaluation>(std::make_unique<T>()); };
}
