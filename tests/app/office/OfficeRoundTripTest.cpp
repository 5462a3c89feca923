// The office's day, end to end, on one database file: the desktop program Zaza started as a
// process deploys the handheld side; the dispatcher gives a courier three open protocols in
// the workspace and prints their receipts; the courier's handheld syncs through the real
// hotsync program and the registered conduit, two protocols come back signed and are
// archived, the third stays with him.

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvUserParam.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "app/data/DmCommon.h"
#include "app/reports/dialogs/SelProtocolosPortador.h"
#include "app/workspace/DaRudo.h"
#include "app/workspace/DefinirLog.h"
#include "app/workspace/ProtocolList.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/IniFile.h"
#include "platform/zaza-desktop/scripting/ScriptedAnswers.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/app/common/RecordingOpener.h"
#include "tests/app/office/TableSnapshot.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QrDecoder.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include "tests/CmLib/ui/report/RecordingPresenters.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString jobDone = QStringLiteral("tarefa de início concluída.");
const QString courierUser = QStringLiteral("CARLOS");   // user 3, holding protocols 2 and 3
constexpr int courierId = 3;
const QString conduitLine = QStringLiteral("Protocolo Zaza - Orv Solutions (vk37): 0");

// The courier's list as the workspace and the handheld show it: the demo's 2 and 3 and the
// three given to him here (10 was "assigned" to courier 0, which is nobody).
const QList<int> given{1, 8, 10};
const QList<int> courierList{1, 2, 3, 8, 10};

QStringList lines(const QString &text) { return text.split(u'\n', Qt::SkipEmptyParts); }

// The dark pixels of a picture, row by row: what a monochrome bitmap says, whatever its colour table.
QList<QPoint> darkPixels(const QImage &picture)
{
    QList<QPoint> dark;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                dark << QPoint(x, y);
    return dark;
}

// Every file below a folder, one a line: what a failure shows of a program's folders.
std::string filesBelow(const QString &folder)
{
    std::string list;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        list += it.next().toStdString() + '\n';
    return list;
}

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The desktop program as a process: unattended, on the test's program folder, its message
// boxes on the error output.
class ZazaProcess
{
public:
    ~ZazaProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void start()
    {
        m_process.setProgram(ProgramFolder::buildProgram(QStringLiteral("Zaza")));
        m_process.setArguments({QStringLiteral("--console"), OrvEncodeUserParam(QStringLiteral("SUPERVISOR"))});
        m_process.start();
    }

    // Waits for the start-up job's end in the program's start-up log (or the program's end);
    // true when it came.
    bool waitForStartupJob(const ProgramFolder &state, int msecs = 120000)
    {
        const QDeadlineTimer deadline(msecs);
        while (!state.startupLog().contains(jobDone) && m_process.state() != QProcess::NotRunning
               && !deadline.hasExpired()) {
            m_process.waitForReadyRead(200);
            m_errors += QString::fromUtf8(m_process.readAllStandardError());
        }
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        return state.startupLog().contains(jobDone);
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }
    std::string errors() const
    {
        return QString(m_errors + QStringLiteral("\n(exit status %1, code %2)").arg(m_process.exitStatus()).arg(m_process.exitCode()))
            .toStdString();
    }

    // SIGTERM, as a session's end sends it; true when the program ended by itself with 0.
    bool terminate()
    {
        m_process.terminate();
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    QString m_errors;
};

class OfficeRoundTrip : public testing::Test
{
protected:
    OfficeRoundTrip()
        : oldPresenter(orv::MessagePresenter::install(messages))
        , oldOpener(orv::ShellOpener::install(opener))
    {
        db.module()->CmSQLGlobals->Usuario = QStringLiteral("ADMIN");
        orv::IniFile(state.file(QStringLiteral("connection.ini")))
            .writeString(u"CONNECTION", u"DATABASENAME", db.databaseName());
    }

    ~OfficeRoundTrip() override
    {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rudo.reset();
        common.reset();
        orv::ShellOpener::install(oldOpener);
        orv::MessagePresenter::install(oldPresenter);
    }

    orv::IBDatabase &database() { return *db.module()->dbMain; }

    // The attachments of the database to the running Zaza.
    int zazaAttachments()
    {
        return orv::test::selectValue(database(), QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                                                 "where MON$REMOTE_PID = %1")
                                                      .arg(zaza.processId()))
            .toInt();
    }

    // The workspace as the dispatcher opens it from the main window, on the courier.
    void openWorkspace()
    {
        common.reset(TClsDataModule::Create<TdmCommon>(nullptr));
        rudo.reset(TClsDataModule::Create<TdaRudo>(nullptr));
        workspace.reset(TClsForm::Create<TfrmDefinirLog>(nullptr));
        workspace->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(daRudo->PORTADOR->locate(QStringLiteral("ID"), courierId));
        workspace->edtPortador->SetText(courierUser);
        QCoreApplication::processEvents();
    }

    static QList<int> ids(orv::DataSet *list)
    {
        QList<int> result;
        for (int row = 1; row <= list->displayCount(); ++row) {
            const orv::DataSet::RecordScope scope(list, row);
            result << list->fieldByName(QStringLiteral("ID"))->asInteger();
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    // "Emissão dos Protocolos do Portador...": the receipt dialog the launcher opens prints
    // the courier's list on the printer (a PDF file) in graphic mode.
    orv::test::PdfProbe printReceipts()
    {
        const QString file = folder.filePath(QStringLiteral("recibos.pdf"));
        ScriptedPrinterChooser printer(file);
        bool shown = false;
        whenShown<TfrmSelProtocolosPortador>([&](TfrmSelProtocolosPortador *dialog) {
            shown = true;
            dialog->rgSaida->SetItemIndex(1);
            dialog->rgModoImpressao->SetItemIndex(0);
            dialog->btnOK->click();
            dialog->close();
        });
        workspace->EmissodosProtocolosdoPortador1->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(printer.asked, 1);
        return orv::test::PdfProbe(file);
    }

    // Runs the step once the next modal window of the class shows.
    template <class T>
    static void whenShown(std::function<void(T *)> step)
    {
        QTimer::singleShot(20, [step] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<T *>(window); found && found->isVisible()) {
                    step(found);
                    return;
                }
            whenShown<T>(step);
        });
    }

    ToolRun tool(const QString &program, const QStringList &arguments)
    {
        ToolRun run;
        QProcess process;
        process.start(ProgramFolder::buildProgram(program), arguments);
        process.waitForFinished(120000);
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // The courier's handheld: protocol id -> position of its record.
    QMap<int, int> handheldProtocols()
    {
        QMap<int, int> positions;
        for (const QString &line : lines(tool(QStringLiteral("handheld"), {QStringLiteral("list"), courierUser,
                                                                           QStringLiteral("PROTOCOLO")})
                                             .out))
            positions.insert(line.section(u'\t', 1, 1).toInt(), line.section(u'\t', 0, 0).toInt());
        return positions;
    }

    // The bitmap a sync's work folder holds under the name.
    QByteArray workFile(const QString &name) const
    {
        QDirIterator it(state.file(QStringLiteral("conduit")), {name}, QDir::Files, QDirIterator::Subdirectories);
        QByteArray last;
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                last = file.readAll();
        }
        return last;
    }

    ProgramFolder state;
    DemoDatabase db{DemoDatabase::Engine::RunsServer};
    orv::test::TemporaryFolder folder;
    ZazaProcess zaza;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::unique_ptr<TdmCommon> common;
    std::unique_ptr<TdaRudo> rudo;
    std::unique_ptr<TfrmDefinirLog> workspace;

private:
    std::shared_ptr<orv::MessagePresenter> oldPresenter;
    std::shared_ptr<orv::ShellOpener> oldOpener;
};

} // namespace

TEST_F(OfficeRoundTrip, ThreeProtocolsGoOutTwoComeBackSignedOneStaysOpen)
{
    // 1. Zaza starts and deploys the handheld side for the office's HotSync user.
    state.installHotSync({courierUser});
    zaza.start();
    ASSERT_TRUE(zaza.waitForStartupJob(state)) << zaza.errors();
    const QStringList conduits = state.conduits();
    ASSERT_EQ(conduits.size(), 1) << state.startupLog().toStdString();
    EXPECT_TRUE(conduits[0].startsWith(QStringLiteral("vk37\t") + state.file(QStringLiteral("libOrvVoda.so"))));
    EXPECT_EQ(state.queued(courierUser),
              (QStringList{QStringLiteral("NSBRuntime.prc"), QStringLiteral("NSBSystemLib.prc"), QStringLiteral("Protocolo.prc")}))
        << "start-up log:\n" << state.startupLog().toStdString() << "files:\n" << filesBelow(state.folder())
        << filesBelow(state.desktopHome());
    EXPECT_GE(zazaAttachments(), 1);

    const QStringList tables{QStringLiteral("PROTOCOLODIGI"), QStringLiteral("PROTOCOLODIGI_VODA"),
                             QStringLiteral("ANEXO_PROTODIGI")};
    std::vector<TableSnapshot> before;
    for (const QString &table : tables)
        before.emplace_back(database(), table);

    // 2. The dispatcher gives the courier three pending protocols in the workspace.
    openWorkspace();
    ASSERT_EQ(ids(workspace->MEMPROTOCOLODIGI), (QList<int>{1, 6, 8, 10}));
    ASSERT_EQ(ids(workspace->MEMPROTOCOLODIGI_PORT), (QList<int>{2, 3}));
    for (int id : given) {
        ASSERT_TRUE(workspace->MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), id));
        workspace->CmButton1->click();
    }
    EXPECT_TRUE(messages->requests().isEmpty());
    EXPECT_EQ(ids(workspace->MEMPROTOCOLODIGI), QList<int>{6});
    EXPECT_EQ(ids(workspace->MEMPROTOCOLODIGI_PORT), courierList);
    EXPECT_TRUE(zaza.running());

    // 3. Their receipts, with the courier's others, two copies each, a sheet a protocol.
    const orv::test::PdfProbe pdf = printReceipts();
    ASSERT_EQ(pdf.pageCount(), courierList.size());
    const QStringList codes{QStringLiteral("000001-91"), QStringLiteral("000002-72"), QStringLiteral("000003-53"),
                            QStringLiteral("000008-68"), QStringLiteral("000010-82")};
    for (int page = 1; page <= pdf.pageCount(); ++page) {
        const QString number = QString::number(courierList[page - 1]);
        const QString text = pdf.rows(page).join(u'\n');
        EXPECT_EQ(text.count(QStringLiteral("PROTOCOLO Nº: ") + number), 2) << "page " << page;
        EXPECT_TRUE(text.contains(QStringLiteral("1ºVIA-CLIENTE")) && text.contains(QStringLiteral("2ºVIA-ARQUIVO")))
            << "page " << page;
        const orv::test::DecodedQrCode code = orv::test::decodeQrCode(pdf.render(page, 150));
        EXPECT_TRUE(code.found) << "page " << page;
        EXPECT_EQ(code.text, codes[page - 1]);
    }
    EXPECT_TRUE(pdf.text(1).contains(QStringLiteral("Sr. Antônio (financeiro)")));
    EXPECT_TRUE(messages->requests().isEmpty());

    // 4. The first HotSync: the operator names the courier of the new handheld; his list goes out.
    orv::zaza::ScriptedAnswers::add(QStringLiteral("SelPortador"), QString::number(courierId));
    const ToolRun load = tool(QStringLiteral("hotsync"), {QStringLiteral("sync"), courierUser});
    ASSERT_EQ(load.exitCode, 0) << load.out.toStdString() << load.err.toStdString();
    EXPECT_TRUE(lines(load.out).contains(conduitLine)) << load.out.toStdString();
    EXPECT_TRUE(state.queued(courierUser).isEmpty());   // the application went onto the handheld
    const QMap<int, int> loaded = handheldProtocols();
    EXPECT_EQ(loaded.keys(), courierList);

    // 5. The courier signs 1 and 8 and leaves 10; the second HotSync brings them back.
    for (int id : {1, 8}) {
        const ToolRun signing =
            tool(QStringLiteral("handheld"), {QStringLiteral("sign"), courierUser, QStringLiteral("PROTOCOLO"),
                                              QString::number(id), QStringLiteral("12/03/2024"),
                                              QStringLiteral("10:1%1:00").arg(id == 1 ? 1 : 8)});
        ASSERT_EQ(signing.exitCode, 0) << signing.err.toStdString();
    }
    const ToolRun back = tool(QStringLiteral("hotsync"), {QStringLiteral("sync"), courierUser});
    ASSERT_EQ(back.exitCode, 0) << back.out.toStdString() << back.err.toStdString();
    EXPECT_TRUE(lines(back.out).contains(conduitLine)) << back.out.toStdString();
    EXPECT_EQ(handheldProtocols().keys(), (QList<int>{2, 3, 10}));
    // The signature summary went to the recording opener, not to the user's desktop.
    ASSERT_EQ(state.shellRequests().size(), 1);
    EXPECT_TRUE(state.shellRequests()[0].startsWith(QStringLiteral("open\t"))
                && state.shellRequests()[0].endsWith(QStringLiteral("/retorno.bmp\t")))
        << state.shellRequests()[0].toStdString();

    // The workspace lists open protocols only: the two archived left the courier's list.
    workspace->btnAtualizar->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(workspace->MEMPROTOCOLODIGI), QList<int>{6});
    EXPECT_EQ(ids(workspace->MEMPROTOCOLODIGI_PORT), (QList<int>{2, 3, 10}));

    // 6. Every change in the database, and nothing else.
    std::vector<TableSnapshot> after;
    for (const QString &table : tables)
        after.emplace_back(database(), table);
    // Rows only added to the events and the attachments.
    for (int table : {1, 2})
        for (const QString &change : after[table].changesSince(before[table]))
            EXPECT_TRUE(change.startsWith(u'+')) << change.toStdString();
    const TableSnapshot &attachments = after[2];
    QMap<QString, int> attachmentOf;   // "1_autentico.bmp" -> its id
    for (int id : attachments.ids())
        if (!before[2].ids().contains(id))
            attachmentOf.insert(attachments.text(id, QStringLiteral("FILENAME")) + u'.'
                                    + attachments.text(id, QStringLiteral("EXTENSION")),
                                id);
    ASSERT_EQ(attachmentOf.keys(), (QStringList{QStringLiteral("1_autentico.bmp"), QStringLiteral("8_autentico.bmp")}));
    for (auto it = attachmentOf.cbegin(); it != attachmentOf.cend(); ++it) {
        const QByteArray content = attachments.value(it.value(), QStringLiteral("CONTENT")).toByteArray();
        EXPECT_EQ(attachments.value(it.value(), QStringLiteral("FILESIZE")).toInt(), content.size()) << it.key().toStdString();
        EXPECT_EQ(content, workFile(it.key())) << it.key().toStdString();
        const QImage stamped = QImage::fromData(content, "BMP");
        EXPECT_EQ(stamped.depth(), 1) << it.key().toStdString();
        // The courier's strokes as Skrivo drew them from his record, under four lines of stamp.
        const int protocol = it.key().section(u'_', 0, 0).toInt();
        const QImage strokes =
            QImage::fromData(workFile(QStringLiteral("%1.bmp").arg(loaded.value(protocol), 9, 10, QLatin1Char('0'))), "BMP");
        ASSERT_FALSE(strokes.isNull()) << it.key().toStdString();
        ASSERT_EQ(stamped.width(), strokes.width());
        const int band = stamped.height() - strokes.height();
        ASSERT_TRUE(band > 0 && band % 4 == 0) << band;
        EXPECT_FALSE(darkPixels(strokes).isEmpty());
        EXPECT_EQ(darkPixels(stamped.copy(0, band, strokes.width(), strokes.height())), darkPixels(strokes));
        for (int line = 0; line < 4; ++line)
            EXPECT_FALSE(darkPixels(stamped.copy(0, line * band / 4, stamped.width(), band / 4)).isEmpty())
                << it.key().toStdString() << " stamp line " << line;
    }

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QStringList expected;
    for (int id : given)
        expected << QStringLiteral("%1 VODA_PORTADORID: %2 -> 3").arg(id).arg(id == 10 ? QStringLiteral("0") : QStringLiteral("null"));
    for (int id : {1, 8})
        expected << QStringLiteral("%1 STATUS: 1 -> 2").arg(id)
                 << QStringLiteral("%1 ARQUIVADO: null -> %2").arg(id).arg(today)
                 << QStringLiteral("%1 ARQUIVADOPOR: null -> 3").arg(id)
                 << QStringLiteral("%1 ANEXO_PROTODIGI: null -> %2").arg(id).arg(attachmentOf.value(QStringLiteral("%1_autentico.bmp").arg(id)))
                 << QStringLiteral("%1 VODA_DATA_ASSINATURA: null -> 2024-03-12").arg(id)
                 << QStringLiteral("%1 VODA_HORA_ASSINATURA: null -> 10:1%2:00").arg(id).arg(id == 1 ? 1 : 8);
    QStringList changed = after[0].changesSince(before[0]);
    changed.sort();
    expected.sort();
    EXPECT_EQ(changed, expected);

    // The events: every protocol of the list sent; the ones that came back unsigned returned
    // and sent again; nothing for the archived ones on their way back.
    QStringList events;
    const TableSnapshot &voda = after[1];
    for (int id : voda.ids())
        if (!before[1].ids().contains(id))
            events << voda.text(id, QStringLiteral("PROTOCOLODIGIID")) + u' ' + voda.text(id, QStringLiteral("ACAO")) + u' '
                          + voda.text(id, QStringLiteral("SINCRONIZADORID")) + u' ' + voda.text(id, QStringLiteral("DATA"));
    QStringList expectedEvents;
    for (const auto &[protocol, action] : QList<std::pair<int, int>>{
             {1, 1}, {2, 1}, {3, 1}, {8, 1}, {10, 1}, {2, 3}, {3, 3}, {10, 3}, {2, 1}, {3, 1}, {10, 1}})
        expectedEvents << QStringLiteral("%1 %2 3 %3").arg(protocol).arg(action).arg(today);
    EXPECT_EQ(events, expectedEvents);

    // Zaza kept its connection all along, and a SIGTERM ends it cleanly.
    EXPECT_GE(zazaAttachments(), 1);
    EXPECT_TRUE(zaza.terminate()) << zaza.errors();
}
