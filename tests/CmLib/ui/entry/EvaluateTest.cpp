// The field evaluation: the rules of an evaluation class with the per-field events around them.
#include "CmLib/ui/entry/CmEvaluate.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

#include <gtest/gtest.h>

namespace {

// Names of the steps in the order they ran, shared by rules, events and checks. The list is static
// and outlives a test, so SetUp has to clear it before each one.
QStringList &trace()
{
    static QStringList steps;
    return steps;
}

TCmError finding(int kind, const QString &message, const QString &field)
{
    TCmError error;
    error.Kind = kind;
    error.Message = message;
    error.FieldName = field;
    return error;
}

// Checks a name (an error when empty) and a value (a warning when negative); the code field
// has a rule that finds nothing.
class ClientEvaluation : public TEvaluation
{
public:
    ClientEvaluation()
    {
        // Registered in lower case although the field is NOME; the run order test shows that the
        // rule still gets that field and runs between its events.
        AddRule(QStringLiteral("nome"), [](TEvalInfo &info, TCmErrors &errors) {
            trace() << QStringLiteral("nome");
            // Field is null when there is no record to evaluate, so the rules that read it test it
            // first and then report nothing.
            if (info.Field && info.Field->asString().isEmpty())
                errors.Add(finding(TCmError::Error, QStringLiteral("Nome não informado"), QStringLiteral("NOME")));
        });
        AddRule(QStringLiteral("CODIGO"), [](TEvalInfo &, TCmErrors &) { trace() << QStringLiteral("CODIGO"); });
        AddRule(QStringLiteral("VALOR"), [](TEvalInfo &info, TCmErrors &errors) {
            trace() << QStringLiteral("VALOR");
            if (info.Field && info.Field->asFloat() < 0)
                errors.Add(finding(TCmError::Warning, QStringLiteral("Valor negativo"), QStringLiteral("VALOR")));
        });
    }
};

// Its one rule throws a plain std::runtime_error, to show that Execute lets a failure inside a
// rule through.
class FailingEvaluation : public TEvaluation
{
public:
    FailingEvaluation()
    {
        AddRule(QStringLiteral("NOME"), [](TEvalInfo &, TCmErrors &) { throw std::runtime_error("regra falhou"); });
    }
};

class EvaluateTest : public ::testing::Test
{
protected:
    // Leaves one appended, unsaved record with blank fields. The blank name is enough for one
    // error, while the unset value does not count as negative, so a test gets exactly one finding
    // until it sets VALOR.
    void SetUp() override
    {
        trace().clear();
        record.addField(QStringLiteral("CODIGO"), orv::FieldType::Integer);
        record.addField(QStringLiteral("NOME"), orv::FieldType::String, 40);
        record.addField(QStringLiteral("VALOR"), orv::FieldType::Float);
        record.open();
        record.append();
        evaluate.SetDataSet(&record);
    }

    // Flattens the two levels of the list, an item for a field and the errors within it, into
    // "FIELD:message" lines that one comparison can check for content and order.
    QStringList entries() const
    {
        QStringList list;
        for (int i = 0; i < evaluate.ErrorList().Count(); ++i)
            for (int k = 0; k < evaluate.ErrorList().Item(i)->GetCount(); ++k)
                list << evaluate.ErrorList().Item(i)->FieldName() + QLatin1Char(':')
                            + evaluate.ErrorList().Item(i)->GetError(k).Message;
        return list;
    }

    // Declared before evaluate, which is therefore destroyed first, while the dataset it was given
    // still exists.
    orv::MemoryDataSet record;
    TCmEvaluate evaluate;
};

// Three runs on the same object: no handler leaves the list empty, a class fills it with one
// error, and a handler that names no class must not clear that error.
TEST_F(EvaluateTest, WithoutAnEvaluationClassTheListKeepsWhatItHeld)
{
    evaluate.Execute();
    EXPECT_EQ(evaluate.ErrorList().Count(), 0);
    evaluate.GetEvalClass = [](TEvalClass &evalClass) { evalClass = EvalClass<ClientEvaluation>(); };
    evaluate.Execute();
    ASSERT_EQ(entries(), QStringList{QStringLiteral("NOME:Nome não informado")});
    // The handler returns without setting evalClass, which has to count the same as having no
    // handler.
    evaluate.GetEvalClass = [](TEvalClass &) {};
    evaluate.Execute();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("NOME:Nome não informado")});
}

TEST_F(EvaluateTest, RulesRunInOrderBetweenTheirFieldsEventsAndOnlyFindingsStay)
{
    evaluate.GetEvalClass = [](TEvalClass &evalClass) { evalClass = EvalClass<ClientEvaluation>(); };
    // The item turns "Nome" into NOME, so the events can be tied to the rule whatever case either
    // name was written in.
    TEvalItem *name = evaluate.Evals.Add(QStringLiteral("Nome"));
    EXPECT_EQ(name->FieldName(), QStringLiteral("NOME"));
    name->OnBeforeEvaluate = [](TEvalInfo &info, TCmErrors &) {
        trace() << QStringLiteral("antes ") + info.Field->fieldName();
    };
    name->OnAfterEvaluate = [](TEvalInfo &, TCmErrors &errors) {
        trace() << QStringLiteral("depois");
        errors.Add(finding(TCmError::Hint, QStringLiteral("Confira o nome"), QStringLiteral("NOME")));
    };
    // The name stays blank and the value turns negative, so both checking rules have something to
    // report in the same run.
    record.fieldByName(QStringLiteral("VALOR"))->setAsFloat(-1);
    evaluate.Execute();
    // Only the name has an item with events, so only its rule is enclosed by steps; the other two
    // follow in the order they were added.
    EXPECT_EQ(trace(), (QStringList{QStringLiteral("antes NOME"), QStringLiteral("nome"), QStringLiteral("depois"),
                                    QStringLiteral("CODIGO"), QStringLiteral("VALOR")}));
    // CODIGO reported nothing and left no entry.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("NOME:Nome não informado"), QStringLiteral("NOME:Confira o nome"),
                                      QStringLiteral("VALOR:Valor negativo")}));
}

// Rules run even with no dataset: the first class finds nothing because its rules see a null
// field, and the second still throws from its rule.
TEST_F(EvaluateTest, ARuleWithoutItsFieldGetsNoneAndARuleErrorReachesTheCaller)
{
    evaluate.SetDataSet(nullptr);
    evaluate.GetEvalClass = [](TEvalClass &evalClass) { evalClass = EvalClass<ClientEvaluation>(); };
    evaluate.Execute();
    EXPECT_EQ(evaluate.ErrorList().Count(), 0);
    evaluate.GetEvalClass = [](TEvalClass &evalClass) { evalClass = EvalClass<FailingEvaluation>(); };
    EXPECT_THROW(evaluate.Execute(), std::runtime_error);
}

} // namespace
