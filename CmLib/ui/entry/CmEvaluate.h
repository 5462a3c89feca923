#pragma once

#include "CmLib/ui/entry/CmErrorList.h"
#include "CmLib/ui/entry/EvalList.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace orv {
class DataSet;
}

// Runs the evaluation rules of a window over its dataset and collects what they report
// (errors, warnings, hints) in ErrorList, which the errors window shows. The rules come
// from the evaluation class GetEvalClass hands over; Evals adds per-field events around them.
class TCmEvaluate : public QObject
{
    Q_OBJECT

public:
    explicit TCmEvaluate(QObject *owner = nullptr);
    ~TCmEvaluate() override;

    TEvalList Evals;
    TGetEvalClassEvent GetEvalClass;

    orv::DataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(orv::DataSet *dataSet) { m_dataSet = dataSet; }
    TCmErrorList &ErrorList() { return m_errorList; }
    const TCmErrorList &ErrorList() const { return m_errorList; }

    // Without an evaluation class the list keeps what it held. A rule's error propagates.
    void Execute();

private:
    bool ownerLoading() const;

    QPointer<orv::DataSet> m_dataSet;
    TCmErrorList m_errorList;
};
