/*
 * Exercises the framework's small helpers: message boxes, opening addresses, running programs,
 * user-name encoding, GUID and text functions, browser emulation, picture conversion, the update
 * server address and version texts. Where a helper would reach the desktop, the registry or the
 * user, the test first installs a replacement or points an environment variable at a temporary
 * place, then calls the helper and inspects what was recorded. Those replacements are shared by
 * the whole process, so the tests put the former state back before they end.
 */
#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/OrvBrowserEmulation.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvGUID.h"
#include "CmLib/core/framework/OrvHostName.h"
#include "CmLib/core/framework/OrvImageStream.h"
#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/core/framework/OrvRun.h"
#include "CmLib/core/framework/OrvText.h"
#include "CmLib/core/framework/OrvUpdateServer.h"
#include "CmLib/core/framework/OrvUserParam.h"
#include "CmLib/core/framework/OrvVersionText.h"
#include "CmLib/core/framework/ProgramLog.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "platform/process/ShellOpener.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Windows1252.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/desktop-guard/StandInDesktop.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <functional>

using enum TOrvDlgType;
using enum TOrvDlgButton;

namespace {

class OrvMessageTest : public ::testing::Test
{
protected:
    // install hands back the presenter it replaces; keeping it lets TearDown restore it, so that
    // no later test talks to this fixture's presenter.
    void SetUp() override { previous = orv::MessagePresenter::install(presenter); }
    void TearDown() override { orv::MessagePresenter::install(previous); }

    std::shared_ptr<orv::ScriptedMessagePresenter> presenter = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> previous;
};

} // namespace

TEST_F(OrvMessageTest, ButtonSetsBecomeTheSystemBoxStyles)
{
    struct Case
    {
        TOrvDlgType type;
        TOrvDlgButtons buttons;
        TOrvDlgButton defaultButton;
        orv::MessageIcon icon;
        orv::MessageButtons shown;
        int defaultIndex;
    };
    // The default index counts within the shown box: dbCancel is 2 in YesNoCancel but 1 in
    // OkCancel. A default that is not among the buttons falls back to the first one, as in the
    // fourth row. A set with dbRetry becomes RetryCancel whatever stands beside it, and there dbOK
    // selects index 0 and dbCancel index 1.
    const Case cases[] = {
        {dtConfirmation, {}, dbYes, orv::MessageIcon::Question, orv::MessageButtons::YesNo, 0},
        {dtConfirmation, {dbYes, dbNo}, dbNo, orv::MessageIcon::Question, orv::MessageButtons::YesNo, 1},
        {dtWarning, {dbYes, dbNo, dbCancel}, dbCancel, orv::MessageIcon::Warning, orv::MessageButtons::YesNoCancel, 2},
        {dtWarning, {dbYes, dbNo}, dbCancel, orv::MessageIcon::Warning, orv::MessageButtons::YesNo, 0},
        {dtInformation, {dbOK}, dbOK, orv::MessageIcon::Information, orv::MessageButtons::Ok, 0},
        {dtInformation, {dbOK, dbCancel}, dbCancel, orv::MessageIcon::Information, orv::MessageButtons::OkCancel, 1},
        {dtError, {dbOK, dbRetry}, dbOK, orv::MessageIcon::Error, orv::MessageButtons::RetryCancel, 0},
        {dtError, {dbYes, dbRetry}, dbCancel, orv::MessageIcon::Error, orv::MessageButtons::RetryCancel, 1},
    };
    for (const Case &c : cases) {
        // The answer must be queued before the call that consumes it. IdNo comes back even from
        // boxes without a No button, so the result is passed on unchanged.
        presenter->queueAnswer(orv::IdNo);
        EXPECT_EQ(OrvMessage(QStringLiteral("Texto"), c.type, c.buttons, c.defaultButton), orv::IdNo);
    }
    const QList<orv::MessageRequest> asked = presenter->requests();
    // Stops the test on a wrong count, since the loop below uses the same index for the requests
    // and the cases.
    ASSERT_EQ(asked.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].caption, QStringLiteral("Orv Solutions")) << i;
        EXPECT_EQ(asked[i].text, QStringLiteral("Texto")) << i;
        EXPECT_EQ(asked[i].icon, cases[i].icon) << i;
        EXPECT_EQ(asked[i].buttons, cases[i].shown) << i;
        EXPECT_EQ(asked[i].defaultButton, cases[i].defaultIndex) << i;
    }
}

TEST_F(OrvMessageTest, TypesOutsideTheShownOnesAnswerMinusOne)
{
    // The fifth argument lists the types that may be shown: an error is not in {dtInformation}, so
    // the call answers -1 without asking.
    EXPECT_EQ(OrvMessage(QStringLiteral("x"), dtError, {dbOK}, dbOK, {dtInformation}), -1);
    EXPECT_EQ(OrvMessage(QStringLiteral("x"), dtInformation, {dbOK}, dbOK, {}), -1);     // empty: confirmations only
    EXPECT_EQ(OrvMessage(QStringLiteral("x"), dtNone, {dbOK}, dbOK), -1);                // no type is never shown
    // None of the three calls above may reach the presenter.
    EXPECT_TRUE(presenter->requests().isEmpty());
    presenter->queueAnswer(orv::IdYes);
    EXPECT_EQ(OrvMessage(QStringLiteral("x"), dtConfirmation, {}, dbYes, {}), orv::IdYes);
    EXPECT_EQ(OrvMessage(QStringLiteral("x"), dtWarning, {dbOK}, dbOK, {dtNone}), orv::IdOk);   // all types
}

TEST_F(OrvMessageTest, ErrorsAreRaisedInsteadOfShownWhenAsked)
{
    // With the last argument true, a shown error is thrown as an exception carrying the text, and
    // the line after the call must not be reached.
    try {
        OrvMessage(QStringLiteral("Falha ao gravar"), dtError, {dbOK}, dbOK, {dtNone}, true);
        ADD_FAILURE();
    } catch (const EOrvException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falha ao gravar"));
    }
    // An error outside the shown types still stops the caller, but as an Abort, which carries no
    // text to the user.
    EXPECT_THROW(OrvMessage(QStringLiteral("x"), dtError, {dbOK}, dbOK, {dtWarning}, true), orv::Abort);
    // Only errors are raised; a warning is shown and answered as usual, even with the flag set.
    EXPECT_EQ(OrvMessage(QStringLiteral("x"), dtWarning, {dbOK}, dbOK, {dtNone}, true), orv::IdOk);
    EXPECT_EQ(presenter->requests().size(), 1);     // only the warning was shown
    // A lone dbCancel matches none of the box styles, so the call throws instead of guessing one.
    try {
        OrvMessage(QStringLiteral("x"), dtWarning, {dbCancel}, dbCancel);
        ADD_FAILURE();
    } catch (const EOrvException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid TOrvDlgButtons param to OrvMessage"));
    }
}

TEST(OrvOpenURL, PrefixesOnlyAddressesWithoutHttp)
{
    // Takes the place of the desktop's opener: it notes the address it is given and reports
    // success, so nothing is really opened.
    struct Recorder : orv::ShellOpener
    {
        bool open(const orv::ShellRequest &r) override { files << r.file; return true; }
        QStringList files;
    };
    auto recorder = std::make_shared<Recorder>();
    auto previous = orv::ShellOpener::install(recorder);
    OrvOpenURL(QStringLiteral("www.orvsolutions.example/rota"));
    OrvOpenURL(QStringLiteral("https://127.0.0.1/mapa"));
    OrvOpenURL(QStringLiteral("ftp://host/http/x"));
    OrvOpenURL(QStringLiteral("HTTP://HOST"));
    orv::ShellOpener::install(previous);
    EXPECT_EQ(recorder->files, QStringList({QStringLiteral("http://www.orvsolutions.example/rota"),
                                            QStringLiteral("https://127.0.0.1/mapa"), QStringLiteral("ftp://host/http/x"),
                                            QStringLiteral("http://HTTP://HOST")}));
}

// The desktop's refusal reaches the user in Portuguese; xdg-open's words go to the log.
TEST(OrvOpenURL, AnAddressNoProgramOpensIsToldInTheUsersWords)
{
    // QCoreApplication keeps references to argc and argv, so both must outlive it and are declared
    // first.
    int argc = 1;
    char name[] = "test_cmcore";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir desktop;
    {
        QFile script(desktop.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(desktop.path()));
    auto presenter = std::make_shared<orv::ScriptedMessagePresenter>();
    const auto previousPresenter = orv::MessagePresenter::install(presenter);
    QStringList logged;
    const orv::ProgramLog previousLog = orv::installProgramLog([&](const QString &text) { logged << text; });

    OrvOpenURL(QStringLiteral("www.orvsolutions.example"));
    // The refusal arrives through the event loop, so events are processed until the message is
    // there; the deadline keeps a lost answer from hanging the test.
    QDeadlineTimer deadline(10000);
    while (presenter->requests().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);

    // Everything shared is restored before the ASSERT, which leaves the function at once when it
    // fails.
    qputenv("PATH", oldPath);
    orv::MessagePresenter::install(previousPresenter);
    orv::installProgramLog(previousLog);
    ASSERT_EQ(presenter->requests().size(), 1) << "no message within 10 s";
    EXPECT_EQ(presenter->requests()[0].text,
              QStringLiteral("Não foi possível abrir o endereço\nhttp://www.orvsolutions.example\n"
                             "Não há programa instalado para abrir esse tipo de arquivo ou endereço."));
    // The log has a single entry with the address and the script's own words, while the user's
    // message above has neither the words nor the exit code.
    EXPECT_EQ(logged, QStringList{QStringLiteral("Endereço http://www.orvsolutions.example não aberto: "
                                                 "xdg-open: no method available for opening "
                                                 "'http://www.orvsolutions.example'")});
}

// A try at opening an address is under way until the desktop answers, or, without an answer,
// until OrvOpenURLAnswerWait has passed (xdg-open took up to 20 s to give up on a loaded
// machine): trying the same address meanwhile starts nothing and shows nothing. Settled, the
// address can be tried again.
TEST(OrvOpenURL, AnAddressIsTriedOnceAtATime)
{
    int argc = 1;
    char name[] = "test_cmcore";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // The number of children before any try; getting back to it later shows that the objects a try
    // added to the application are gone.
    const qsizetype ownChildren = app.children().size();
    auto presenter = std::make_shared<orv::ScriptedMessagePresenter>();
    const auto previousPresenter = orv::MessagePresenter::install(presenter);
    const orv::ProgramLog previousLog = orv::installProgramLog([](const QString &) {});
    const auto loopUntil = [](const std::function<bool()> &condition, int ms) {
        const QDeadlineTimer deadline(ms);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        // processEvents leaves deferred deletions alone when no event loop is running, so they are
        // sent by hand. The condition is then evaluated again, because it may depend on the
        // deleted objects having left the application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return condition();
    };
    const QString address = QStringLiteral("https://127.0.0.1/pagina");
    const QString refusal = "Não foi possível abrir o endereço\n" + address
                            + "\nNão há programa instalado para abrir esse tipo de arquivo ou endereço.";
    // The three ways a try can end: the desktop opens the address, refuses it, or stays silent
    // past the wait. Only the refusal shows a message.
    const struct
    {
        const char *what;
        QByteArray answer;
        bool answered;   // before OrvOpenURLAnswerWait
        QStringList shown;
    } cases[] = {
        {"opened", "exit 0", true, {}},
        {"refused", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", true, {refusal}},
        {"no answer", "exit 0", false, {}},
    };
    for (const auto &c : cases) {
        // Names the case in each failure reported from the loop body, as the checks are the same
        // for all three.
        SCOPED_TRACE(c.what);
        // xdg-open notes the address, then answers once the test lets it go.
        const orv::test::StandInDesktop desktop("echo \"$1\" >> \"${0%/*}/asked\"\n"
                                                    + QByteArray(orv::test::StandInDesktop::UntilLetGo) + "\n" + c.answer,
                                                orv::test::StandInDesktop::Path::FirstHere);
        // The script appends one line per start, so counting the lines equal to the address tells
        // how often xdg-open ran.
        const auto asked = [&] { return desktop.read(QStringLiteral("asked")).split('\n').count(address.toUtf8()); };
        // One presenter serves all the cases, so the messages of this case are those after this
        // position.
        const qsizetype shownBefore = presenter->requests().size();
        int settled = 0;
        // The first call starts xdg-open and stays open; the other four find it under way and call
        // back immediately, which leaves settled at 4.
        for (int click = 0; click < 5; ++click)
            OrvOpenURL(address, [&settled] { ++settled; });
        EXPECT_EQ(settled, 4) << "the tries that started nothing settle at once";
        // Waiting for the script's note makes sure it is running before it is let go or timed.
        EXPECT_TRUE(loopUntil([&] { return asked() > 0; }, 20000)) << "xdg-open did not start within 20 s";

        QElapsedTimer waited;
        waited.start();
        // Without this the script stays held, which is how the "no answer" case lets the wait run
        // out.
        if (c.answered)
            desktop.letGo();
        // The limit is the answer wait plus 20 s, so the silent case can reach its own time-out
        // before the test gives up.
        EXPECT_TRUE(loopUntil([&] { return settled == 5; }, OrvOpenURLAnswerWait + 20000))
            << "the try under way did not settle";
        if (!c.answered) {
            EXPECT_FALSE(desktop.endsWithin(0)) << "settled with the desktop's answer";
            // Qt's coarse timers may fire up to 5 % early.
            EXPECT_GE(waited.elapsed(), OrvOpenURLAnswerWait * 9 / 10);
        }
        // Five tries have led to one start.
        EXPECT_EQ(asked(), 1);
        QStringList shown;
        for (const orv::MessageRequest &request : presenter->requests().mid(shownBefore))
            shown << request.text;
        EXPECT_EQ(shown, c.shown);

        // Settled, it starts xdg-open when tried again.
        desktop.letGo();
        // The sixth callback and a second line in the script's notes show that the address was
        // free again.
        OrvOpenURL(address, [&settled] { ++settled; });
        EXPECT_TRUE(loopUntil([&] { return settled == 6 && app.children().size() == ownChildren; }, 20000))
            << "the second try did not settle, or xdg-open's end was not heard, within 20 s";
        EXPECT_EQ(asked(), 2);
    }
    orv::MessagePresenter::install(previousPresenter);
    orv::installProgramLog(previousLog);
}

TEST(OrvRunAndWait, AnswersTheExitCodeOrAllBits)
{
    // The child's own exit code comes back; a program that cannot be started gives 0xFFFFFFFF
    // instead.
    EXPECT_EQ(OrvRunAndWait(QStringLiteral("sh -c \"exit 3\"")), 3u);
    EXPECT_EQ(OrvRunAndWait(QStringLiteral("\"/no/such/Tolvex.exe\" -l")), 0xFFFFFFFFu);
}

TEST(OrvUserParam, NamesComeBackAndUncertainOnesAreRefused)
{
    // Names with capitals, spaces, accents, a dot, a digit and an underscore must each change when
    // encoded and come back the same through both decoders.
    for (const QString &name : {QStringLiteral("joao"), QStringLiteral("MARIA"), QStringLiteral("José da Silva"),
                               QStringLiteral("ana.paula_2"), QStringLiteral("Conceição")}) {
        const QString encoded = OrvEncodeUserParam(name);
        EXPECT_NE(encoded, name);
        EXPECT_EQ(OrvDecodeUserParam(encoded), name);
        EXPECT_EQ(orv::decodeUserParamExactly(encoded), name);
    }
    EXPECT_EQ(OrvEncodeUserParam(QStringLiteral("ã")), QStringLiteral("ã"));   // the accented set never moves

    // "º" moves onto "½", and "½" stays because its move lands on "À": one encoding, two names.
    EXPECT_EQ(OrvEncodeUserParam(QStringLiteral("º")), OrvEncodeUserParam(QStringLiteral("½")));
    // The exact decoder answers nothing when an encoding could stand for two names, rather than
    // choosing one of them.
    EXPECT_FALSE(orv::decodeUserParamExactly(OrvEncodeUserParam(QStringLiteral("½"))));
    // "Å" stays (its move lands on "È") but decodes to "Â": another name.
    EXPECT_NE(OrvDecodeUserParam(OrvEncodeUserParam(QStringLiteral("Å"))), QStringLiteral("Å"));
    EXPECT_FALSE(orv::decodeUserParamExactly(OrvEncodeUserParam(QStringLiteral("Å"))));
    EXPECT_FALSE(orv::decodeUserParamExactly(QStringLiteral("ĳ")));              // not 8-bit
}

TEST(OrvUserParam, TheEncodingNeverCutsTheCommandLineAndNeverNamesAnotherUser)
{
    // "ý" moved past 255 became a NUL: the command line ended there, and "An" logged in.
    const QString encoded = OrvEncodeUserParam(QStringLiteral("Aný"));
    // One character in, one character out: nothing is dropped or added.
    EXPECT_EQ(encoded.size(), 3);
    // An empty optional differs from every string, so refusing the text passes this check; only
    // decoding it to "An" fails.
    EXPECT_NE(orv::decodeUserParamExactly(encoded), QStringLiteral("An"));
    EXPECT_EQ(orv::decodeUserParamExactly(OrvEncodeUserParam(QStringLiteral("An"))), QStringLiteral("An"));

    // Every printable character of the code page, in a name: no control character in its
    // encoding, and the exact decoding gives that name back or nothing at all.
    for (int code = 0x20; code <= 0xff; ++code) {
        const QChar c = orv::fromWindows1252(static_cast<unsigned char>(code));
        // Skips codes that are themselves control characters, such as 0x7F, since the rule covers
        // printable ones.
        if (c.category() == QChar::Other_Control)
            continue;
        // The character stands between "An" and "a", so an encoding that cut the text there would
        // leave the shorter name "An".
        const QString name = QStringLiteral("An") + c + QStringLiteral("a");
        const QString text = OrvEncodeUserParam(name);
        for (const QChar e : text)
            EXPECT_NE(e.category(), QChar::Other_Control) << "code " << code;
        const auto decoded = orv::decodeUserParamExactly(text);
        // The streamed part is evaluated only when the check fails, and it fails only with a
        // decoded name present, so the dereference has a value to read.
        EXPECT_TRUE(!decoded || *decoded == name) << "code " << code << " named " << decoded->toStdString();
    }
    EXPECT_FALSE(orv::decodeUserParamExactly(QStringLiteral("Dq\tx")));   // no encoding of ours
}

TEST(OrvGUID, TextsBothWays)
{
    // Starts from a random GUID, so that the null check proves blank text clears the variable.
    QUuid guid = QUuid::createUuid();
    OrvStringToGUID(QStringLiteral("  "), guid);
    EXPECT_TRUE(OrvIsNullGUID(guid));
    // Surrounding spaces, lower-case digits and missing braces are accepted; the output is upper
    // case.
    OrvStringToGUID(QStringLiteral(" 6f9619ff-8b86-d011-b42d-00c04fc964ff "), guid);
    EXPECT_EQ(OrvGUIDToString(guid), QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    // The second argument drops the braces and the third the hyphens, each independently of the
    // other.
    EXPECT_EQ(OrvGUIDToString(guid, true), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_EQ(OrvGUIDToString(guid, true, true), QStringLiteral("6F9619FF8B86D011B42D00C04FC964FF"));
    EXPECT_EQ(OrvGUIDToString(guid, false, true), QStringLiteral("{6F9619FF8B86D011B42D00C04FC964FF}"));
    OrvStringToGUID(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"), guid);
    EXPECT_FALSE(OrvIsNullGUID(guid));
    OrvNullGUID(guid);
    EXPECT_EQ(OrvGUIDToString(guid), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));

    // The whole message is compared, including the quoted input. The last text has the right shape
    // but ends in "G", which is no hexadecimal digit. The 32 digits without hyphens are refused
    // too, with nothing quoted in the message.
    const struct { QString text; QString message; } bad[] = {
        {QStringLiteral("xyz"), QStringLiteral("Invalid GUID value passed to OrvStringToGUID: xyz\r\nMessage: 'xyz' is not a valid GUID value")},
        {QStringLiteral("6F9619FF8B86D011B42D00C04FC964FF"),
         QStringLiteral("Invalid GUID value passed to OrvStringToGUID: \r\nMessage: '' is not a valid GUID value")},
        {QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FG}"),
         QStringLiteral("Invalid GUID value passed to OrvStringToGUID: {6F9619FF-8B86-D011-B42D-00C04FC964FG}\r\nMessage: '{6F9619FF-8B86-D011-B42D-00C04FC964FG}' is not a valid GUID value")},
    };
    for (const auto &b : bad) {
        try {
            OrvStringToGUID(b.text, guid);
            ADD_FAILURE() << b.text.toStdString();
        } catch (const EOrvException &e) {
            EXPECT_EQ(e.message(), b.message);
        }
    }
}

TEST(OrvText, LineBreaksAndFilters)
{
    // CR LF counts as one break, and so does LF CR in the next check, while CR CR there gives two.
    EXPECT_EQ(OrvReplaceLineBreaks(QStringLiteral("a\r\nb\nc"), QStringLiteral("</br>")), QStringLiteral("a</br>b</br>c"));
    EXPECT_EQ(OrvReplaceLineBreaks(QStringLiteral("a\n\rb\r\rc"), QStringLiteral("</br>")), QStringLiteral("a</br>b</br></br>c"));
    // The tag is matched without regard to case, so "</BR>" becomes a line break too.
    EXPECT_EQ(OrvReplaceWithCRLF(QStringLiteral("a</BR>b</br>"), QStringLiteral("</br>")), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(OrvOnlyDigits(QStringLiteral("(11) 98765-4321")), QStringLiteral("11987654321"));
    // With true the listed characters are removed; with false they are the only ones kept, so
    // "xaybza" filtered by "ab" gives "aba".
    EXPECT_EQ(OrvFilterChars(QStringLiteral("-./"), QStringLiteral("12.345.678/0001-90"), true), QStringLiteral("12345678000190"));
    EXPECT_EQ(OrvFilterChars(QStringLiteral("ab"), QStringLiteral("xaybza"), false), QStringLiteral("aba"));
    // Without flags only the first exact match is replaced, so "X" is passed over and "x" changes.
    // Ignoring case makes "X" the first match, and rfReplaceAll is needed to change both.
    EXPECT_EQ(OrvStringReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"), {}), QStringLiteral("aXb-c"));
    EXPECT_EQ(OrvStringReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"), {TReplaceFlag::rfIgnoreCase}),
              QStringLiteral("a-bxc"));
    EXPECT_EQ(OrvStringReplace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"),
                               {TReplaceFlag::rfIgnoreCase, TReplaceFlag::rfReplaceAll}),
              QStringLiteral("a-b-c"));
}

TEST(OrvText, AppFileNameIsTheFullPathOfTheRunningModule)
{
    QString fileName;
    OrvAppFileName(fileName);
    const QFileInfo info(fileName);
    EXPECT_TRUE(info.isAbsolute()) << fileName.toStdString();
    EXPECT_EQ(info.fileName(), QStringLiteral("test_cmcore"));
    EXPECT_TRUE(info.isExecutable()) << fileName.toStdString();
}

TEST(OrvHostName, LoopbackHasANameAndNonsenseHasNone)
{
    EXPECT_FALSE(OrvHostNameFromIP(QStringLiteral("127.0.0.1")).isEmpty());
    // 999 does not fit in an address byte, and "servidor" is a name rather than an address; both
    // give an empty answer instead of an exception.
    EXPECT_TRUE(OrvHostNameFromIP(QStringLiteral("999.1.1.1")).isEmpty());
    EXPECT_TRUE(OrvHostNameFromIP(QStringLiteral("servidor")).isEmpty());
}

TEST(OrvBrowserEmulation, VersionFromTheMachineAndModeForThisProgram)
{
    QTemporaryDir dir;
    // Points the registry at a file in the temporary folder, so the test starts with an empty
    // store and leaves the user's own one alone.
    qputenv("ORV_REGISTRY_FILE", dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    EXPECT_EQ(OrvIEVersion(), 0);                     // nothing installed
    orv::Registry machine(orv::Registry::RootKey::LocalMachine);
    ASSERT_TRUE(machine.openKey(QStringLiteral("\\Software\\Microsoft\\Internet Explorer"), true));
    struct Case { const char *svc; const char *version; int expected; };
    // svcVersion wins over Version unless it is blank: the first row gives 11, the second 9. The
    // result is the number before the first dot, and 0 when there is none, as in ".5" or "abc.1".
    const Case cases[] = {
        {"11.0.9600.19596", "9.11.9600", 11}, {"  ", "9.11.9600", 9}, {"", "10", 10},
        {"", ".5", 0}, {"", "abc.1", 0}, {"", "", 0},
    };
    for (const Case &c : cases) {
        machine.writeString(QStringLiteral("svcVersion"), QString::fromLatin1(c.svc));
        machine.writeString(QStringLiteral("Version"), QString::fromLatin1(c.version));
        EXPECT_EQ(OrvIEVersion(), c.expected) << c.svc << " " << c.version;
    }
    // The mode is the version times 1000, held between 7 and 11: 12 comes down to 11000, 9 gives
    // 9000 and 6 goes up to 7000.
    EXPECT_EQ(orv::browserEmulationMode(12), 11000);
    EXPECT_EQ(orv::browserEmulationMode(9), 9000);
    EXPECT_EQ(orv::browserEmulationMode(6), 7000);

    // The last case left both values empty, so a version is set again; 11.0 leads to the 11000
    // expected below.
    machine.writeString(QStringLiteral("svcVersion"), QStringLiteral("11.0"));
    OrvSetBrowserEmulation();
    orv::Registry user;
    ASSERT_TRUE(user.openKeyReadOnly(
        QStringLiteral("\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION")));
    EXPECT_EQ(orv::browserEmulationValueName(), QStringLiteral("test_cmcore"));
    EXPECT_EQ(user.readInteger(QStringLiteral("test_cmcore")), 11000);
    qunsetenv("ORV_REGISTRY_FILE");
}

TEST(OrvBrowserEmulation, ARegistryThatCannotBeWrittenIsPassedOver)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("registry.ini"));
    qputenv("ORV_REGISTRY_FILE", file.toLocal8Bit());
    // The first call creates the key, which the openKey below needs because it is told not to
    // create one.
    OrvSetBrowserEmulation();
    orv::Registry user;
    ASSERT_TRUE(user.openKey(
        QStringLiteral("\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION"), false));
    user.writeInteger(QStringLiteral("Outro.exe"), 11000);   // the key stays when the value goes
    user.deleteValue(orv::browserEmulationValueName());

    {
        // The store cannot grow: the value cannot be written.
        const orv::test::FileSizeLimit full(rlim_t(QFileInfo(file).size()));
        EXPECT_NO_THROW(OrvSetBrowserEmulation());
    }
    // The value's absence shows that the write really failed and that the call above passed over a
    // true failure.
    EXPECT_FALSE(user.valueExists(orv::browserEmulationValueName()));
    qunsetenv("ORV_REGISTRY_FILE");
}

TEST(OrvImageStream, PicturesBecomeBitmapsAndOthersStay)
{
    // Three by two pixels, so that swapped width and height would be noticed.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));

    QByteArray stream = png;
    OrvImageStreamToBitmap(stream, QStringLiteral(".png"));
    EXPECT_TRUE(stream.startsWith("BM"));
    const QImage back = QImage::fromData(stream, "BMP");
    EXPECT_EQ(back.size(), QSize(3, 2));
    // The last pixel of the last row; BMP and PNG both keep the colour exactly, so it can be
    // compared without tolerance.
    EXPECT_EQ(back.pixelColor(2, 1), QColor(Qt::red));

    stream = png;
    // The extension decides, not the content: the same PNG bytes named ".txt" stay untouched.
    OrvImageStreamToBitmap(stream, QStringLiteral(".txt"));
    EXPECT_EQ(stream, png);

    // Twenty bytes hold the PNG signature and the beginning of the header chunk, too little to
    // decode. The upper-case extension is still taken for a picture, and after the exception the
    // stream holds what it held before.
    QByteArray damaged = png.left(20);
    EXPECT_THROW(OrvImageStreamToBitmap(damaged, QStringLiteral(".PNG")), EOrvException);
    EXPECT_EQ(damaged, png.left(20));
}

TEST(OrvUpdateServer, TheMakersServerUnlessTheEnvironmentNamesAnother)
{
    const QByteArray saved = qgetenv("ORV_UPDATE_SERVER");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
    // was set is kept apart.
    const bool wasSet = qEnvironmentVariableIsSet("ORV_UPDATE_SERVER");

    qunsetenv("ORV_UPDATE_SERVER");
    // The default is read at run time and used as the expected value for the empty case, so the
    // table need not repeat it.
    const QString makers = OrvUpdateServerAddress();
    EXPECT_TRUE(makers.startsWith(u"http://")) << makers.toStdString();
    EXPECT_FALSE(makers.endsWith(u'/'));

    const struct { const char *value; const char *address; } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://espelho.example/", "https://espelho.example"},   // the callers add "/..."
        {"  http://a.example//  ", "http://a.example"},
        {"", nullptr},                                             // empty: the maker's
    };
    for (const auto &c : cases) {
        qputenv("ORV_UPDATE_SERVER", c.value);
        EXPECT_EQ(OrvUpdateServerAddress(), c.address ? QString::fromLatin1(c.address) : makers) << c.value;
    }

    // A variable that was not set is removed again rather than left behind as an empty one.
    if (wasSet)
        qputenv("ORV_UPDATE_SERVER", saved);
    else
        qunsetenv("ORV_UPDATE_SERVER");
}

TEST(OrvVersionText, SplitVersionReadsFourNumbersTheLastAlwaysFourth)
{
    // Up to three numbers are taken at the dots and what remains is the fourth: "1.5" gives 1, 0,
    // 0, 5 and "1.2.3" gives 1, 2, 0, 3. A piece that is not a number counts as 0, which is why
    // the remainder "4.5" of "1.2.3.4.5" leaves the fourth at 0.
    const struct { const char *text; OrvVersionNumbers numbers; } cases[] = {
        {"1.0.0.9", {1, 0, 0, 9}},
        {"1.5", {1, 0, 0, 5}},
        {"2.0", {2, 0, 0, 0}},
        {"1.2.3", {1, 2, 0, 3}},
        {"1.2.3.4.5", {1, 2, 3, 0}},
        {"1.0.0.09", {1, 0, 0, 9}},
        {"x.2.y.4", {0, 2, 0, 4}},
        {"", {0, 0, 0, 0}},
        {"7", {0, 0, 0, 7}},
        {"10000.0.0.1", {10000, 0, 0, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitVersion(QString::fromLatin1(c.text)), c.numbers) << c.text;
}

TEST(OrvVersionText, NewerComparesTheFourNumbers)
{
    const struct { const char *offered; const char *installed; bool newer; } cases[] = {
        {"1.0.0.10", "1.0.0.9", true},
        {"1.0.0.9", "1.0.0.9", false},
        {"1.0.0.8", "1.0.0.9", false},
        {"1.5", "1.0.0.4", true},
        {"2.0", "1.9.9.9", true},
        {"1.0.0.1", "", true},             // no version information counts as 0.0.0.0
        {"0.0.0.0", "0.0.0.0", false},
        {"10000.0.0.0", "9999.0.0.0", true},   // padded text would say "1000" < "9999"
        {"1.0.0.10000", "1.0.0.9999", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsNewerVersionText(QString::fromLatin1(c.offered), QString::fromLatin1(c.installed)), c.newer)
            << c.offered << " vs " << c.installed;
    }
    EXPECT_EQ(GetFileVersionText(QStringLiteral("/nonexistent/Zaza")), u"0.0.0.0");
}

TEST(OrvVersionText, ReadsAFilesStampOrAnswersForAFileWithoutOne)
{
    // STAMPED_LIBRARY has to expand to a string literal, as QStringLiteral accepts nothing else.
    // The last number, 65535, is the largest that fits in 16 bits.
    EXPECT_EQ(GetFileVersionText(QStringLiteral(STAMPED_LIBRARY)), u"2.3.40.65535");
    EXPECT_EQ(ReadFileVersion(QStringLiteral(STAMPED_LIBRARY)), u"2.3.40.65535");
    for (const char *path : {PLAIN_LIBRARY, "/nonexistent/Zaza"}) {
        EXPECT_EQ(GetFileVersionText(QString::fromLatin1(path)), u"0.0.0.0") << path;
        EXPECT_EQ(ReadFileVersion(QString::fromLatin1(path)), u"1.0.0.0") << path;
    }
}
