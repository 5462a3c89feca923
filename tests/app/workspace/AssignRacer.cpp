// One station of a race for the same protocols: a process of its own with the workspace open
// on the database (on an embedded database the lock folder is shared with the other station),
// where a dispatcher assigns card after card with ">", as long as race protocols are pending.
//   assign-racer prepare <database> <count>   <count> open protocols with a document, nobody's,
//                                             IDs from 100001
//   assign-racer race <database> <courier> same|shuffled
// "same": the first card of the list ordered by number, which the other station reaches for
// too; "shuffled": a card of the station's own choosing.
// A race prints "won W lost L" and ends with 0; a message other than the lost race's, or a
// failure of the engine, prints its text and ends with 1.
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "app/data/DmCommon.h"
#include "app/workspace/DaRudo.h"
#include "app/workspace/DefinirLog.h"
#include "app/workspace/ProtocolList.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/process/GuiPlatform.h"
#include "tests/app/common/ProgramFolder.h"

#include <QtCore/QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int firstId = 100001;

void prepare(orv::IBDatabase &database, int count)
{
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.startTransaction();
    const auto run = [&](const QString &text, int id) {
        orv::IBSQL sql;
        sql.setDatabase(&database);
        sql.setTransaction(&transaction);
        sql.setSql(text);
        if (sql.hasParam(QStringLiteral("ID")))
            sql.setParam(QStringLiteral("ID"), id);
        sql.execQuery();
    };
    run(QStringLiteral("delete from PROTOCOLODIGI where ID >= %1").arg(firstId), 0);
    for (int id = firstId; id < firstId + count; ++id) {
        run(QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE) "
                           "values (:ID, 1, 1, 2, current_date, current_date + 1)"),
            id);
        run(QStringLiteral("insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, VALOR) values (:ID, 1, 10)"), id);
    }
    transaction.commit();
}

// The race's cards among the pending ones, in the list's order.
QList<int> raceCards(orv::DataSet &list)
{
    QList<int> ids;
    for (int row = 1; row <= list.displayCount(); ++row) {
        const orv::DataSet::RecordScope scope(&list, row);
        const int id = list.fieldByName(QStringLiteral("ID"))->asInteger();
        if (id >= firstId)
            ids << id;
    }
    return ids;
}

int race(int courier, bool shuffled)
{
    auto messages = std::make_shared<orv::ScriptedMessagePresenter>();
    orv::MessagePresenter::install(messages);
    std::unique_ptr<TdmCommon> common(TClsDataModule::Create<TdmCommon>(nullptr));
    std::unique_ptr<TdaRudo> rudo(TClsDataModule::Create<TdaRudo>(nullptr));
    std::unique_ptr<TfrmDefinirLog> window(TClsForm::Create<TfrmDefinirLog>(nullptr));
    window->show();
    QCoreApplication::processEvents();
    window->edtOrdem->SetText(QStringLiteral("2"));   // by number
    if (!daRudo->PORTADOR->locate(QStringLiteral("ID"), courier)) {
        std::fprintf(stderr, "no courier %d\n", courier);
        return 1;
    }
    window->edtPortador->SetText(daRudo->PORTADOR->fieldByName(QStringLiteral("USUARIO"))->asString());
    QCoreApplication::processEvents();

    QRandomGenerator choice{quint32(courier)};
    int won = 0;
    int lost = 0;
    for (QList<int> cards = raceCards(*window->MEMPROTOCOLODIGI); !cards.isEmpty();
         cards = raceCards(*window->MEMPROTOCOLODIGI)) {
        const int card = shuffled ? cards.at(choice.bounded(int(cards.size()))) : cards.first();
        window->MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), card);
        const qsizetype told = messages->requests().size();
        window->CmButton1->click();
        if (messages->requests().size() == told) {
            ++won;
            continue;
        }
        const QString text = messages->requests().last().text;
        if (!text.startsWith(QStringLiteral("O protocolo %1 não foi incluído").arg(card))) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            return 1;
        }
        ++lost;
    }
    window->close();
    std::printf("won %d lost %d\n", won, lost);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const QString order = argc > 4 ? QString::fromLatin1(argv[4]) : QString();
    if (!((mode == QLatin1String("prepare") && argc == 4)
          || (mode == QLatin1String("race") && argc == 5
              && (order == QLatin1String("same") || order == QLatin1String("shuffled"))))) {
        std::fprintf(stderr, "usage: assign-racer prepare <database> <count> | race <database> <courier> same|shuffled\n");
        return 2;
    }
    orv::useOffscreenWithoutDisplay();
    orv::ui::Application app(argc, argv);
    const ProgramFolder state;
    try {
        std::unique_ptr<TClsDBDataModule> module(TClsDataModule::Create<TClsDBDataModule>(nullptr));
        module->dbMain->setDatabaseName(QString::fromLocal8Bit(argv[2]));
        module->dbMain->open();
        module->CmSQLGlobals->UsuarioID = 1;
        module->CmSQLGlobals->ModuloID = 10;
        if (mode == QLatin1String("prepare")) {
            prepare(*module->dbMain, std::atoi(argv[3]));
            return 0;
        }
        return race(std::atoi(argv[3]), order == QLatin1String("shuffled"));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
