// The conduit interface's entry points, acting through the component: their codes, the
// records of the configuration, registration and unregistration with the stand-in Conduit
// Manager.

#include "components/pfg/ConduitEntryPoints.h"
#include "components/pfg/HotSyncActionOptions.h"
#include "components/pfg/VodaComponent.h"
#include "components/pfg/VodaDesktop.h"
#include "components/pfg/VodaSyncError.h"
#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "tests/components/pfg/ZazaDesktopFixture.h"

#include "CmLib/core/framework/ScriptedMessagePresenter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace orv::voda;

namespace {

// Each test starts with a component of its own, no injected failures and no registered conduits;
// both of the latter are kept in files that outlast a test. Message boxes go to a scripted
// presenter, where tests can count and read them, and the previous presenter is put back
// afterwards.
class EntryPoints : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(orv::zaza::FaultInjection::rulesFile());
        QFile::remove(orv::zaza::DesktopState::conduitsFile());
        component.SetConduitName(QStringLiteral("Protocolo Zaza - Orv Solutions"));
        component.SetCreatorID(QStringLiteral("vk37"));
        oldMessages = orv::MessagePresenter::install(messages);
    }
    void TearDown() override
    {
        orv::MessagePresenter::install(oldMessages);
        // The presenter belongs to the class, not to a form, and the one a test installs may refer
        // to that test's local variables, so it must not stay behind.
        TpfgHotSyncActionOptions::InstallPresenter({});
    }

    // Opens the file anew at each call, so a test reads what the entry points have written by
    // then.
    static QSettings conduits() { return QSettings(orv::zaza::DesktopState::conduitsFile(), QSettings::IniFormat); }

    TpfgVodaComponent component;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> oldMessages;
};

// Both actions start out equal, so after a call a different newSyncAction can only come from the
// configuration.
ZazaCfgConduitInfo cfgRecord(uint32_t temporaryAction)
{
    ZazaCfgConduitInfo info{};
    info.size = sizeof info;
    info.temporarySyncAction = temporaryAction;
    info.newSyncAction = temporaryAction;
    return info;
}

} // namespace

// Each call has more than one thing wrong, or one fewer than the call before, which fixes the
// order of the checks: record, size pointer, size, kind. 351 is one byte short of the 352
// required.
TEST_F(EntryPoints, CfgConduitChecksItsArgumentsInOrder)
{
    ZazaCfgConduitInfo info = cfgRecord(0);
    uint32_t size = 351;
    EXPECT_EQ(CfgConduit(0, nullptr, nullptr), 4212);
    EXPECT_EQ(CfgConduit(0, &info, nullptr), 4216);
    EXPECT_EQ(CfgConduit(5, &info, &size), 4218);   // the size before the kind
    size = 352;
    EXPECT_EQ(CfgConduit(1, &info, &size), 4219);
    bool configured = false;
    component.OnConfigConduit = [&](TpfgCfgConduitInfo &) { configured = true; };
    EXPECT_EQ(CfgConduit(0, &info, &size), 0);
    EXPECT_TRUE(configured);
    // No exception leaves the entry point; the caller gets -1.
    component.OnConfigConduit = [](TpfgCfgConduitInfo &) { throw orv::Exception(QStringLiteral("falhou")); };
    EXPECT_EQ(CfgConduit(0, &info, &size), -1);
}

// OnConfigConduit is not set here, so CfgConduit shows its own options form. The presenter stands
// in for the user: it keeps a copy of the form as it was offered, then gives the case's answer, or
// cancels when there is none.
TEST_F(EntryPoints, TheBuiltInConfigurationMapsOptionsToActions)
{
    QList<TpfgHotSyncActionOptions> shown;
    std::optional<std::pair<int, bool>> answer;
    TpfgHotSyncActionOptions::InstallPresenter([&](TpfgHotSyncActionOptions &form) {
        // Copied before the answer is applied, so the checked option compared later is the one
        // derived from the record.
        shown << form;
        if (!answer)
            return false;
        form.checked = answer->first;
        form.setAsDefault = answer->second;
        return true;
    });
    // Options 0, 1, 2 and 3 stand for actions 0, 3, 2 and 6. In the first row action 2 shows
    // option 2; choosing option 1 gives action 3, and making it the default gives preference 1,
    // where an answer not made the default gives 2.
    const struct { uint32_t given; int option; std::optional<std::pair<int, bool>> answer; uint32_t action; uint32_t preference; } cases[] = {
        {2, 2, std::pair{1, true}, 3, 1},    // handheld overwrites desktop shown; desktop overwrites chosen, by default
        {3, 1, std::pair{0, false}, 0, 2},
        {6, 3, std::pair{2, false}, 2, 2},
        {4, 0, std::pair{3, true}, 6, 1},    // an action without an option shows "synchronise"
        {3, 1, std::nullopt, 3, 2},          // cancelled: the action stays, the preference is temporary
    };
    for (const auto &c : cases) {
        answer = c.answer;
        ZazaCfgConduitInfo info = cfgRecord(c.given);
        // Every case starts from 1, so a 2 afterwards shows that the preference was written, on
        // cancelling too.
        info.preference = 1;
        uint32_t size = sizeof info;
        EXPECT_EQ(CfgConduit(0, &info, &size), 0);
        EXPECT_EQ(shown.last().checked, c.option) << c.given;
        EXPECT_EQ(shown.last().groupCaption, QStringLiteral("HotSync Action for Protocolo Zaza - Orv Solutions"));
        EXPECT_EQ(info.newSyncAction, c.action) << c.given;
        EXPECT_EQ(info.preference, c.preference) << c.given;
    }
}

// ConfigureConduit takes the older, smaller record. It builds a full configuration record from it,
// runs the same configuration and copies the action and preference back.
TEST_F(EntryPoints, ConfigureConduitFillsTheRecordFromTheOlderOne)
{
    ZazaCfgConduitInfo seen{};
    component.OnConfigConduit = [&](TpfgCfgConduitInfo &info) {
        seen = info;
        info.newSyncAction = 2;
        info.preference = 1;
    };
    ZazaSyncPreference pref{};
    // The path is filled to its last byte with no terminator, so the comparison of 256 bytes below
    // fails if the copy stops early or adds a NUL.
    std::memset(pref.path, 'p', sizeof pref.path);
    pref.syncAction = 6;
    pref.preference = 2;
    EXPECT_EQ(ConfigureConduit(&pref), 0);
    EXPECT_EQ(seen.version, 0xFFFFFFFFu);
    EXPECT_EQ(seen.size, 352u);
    EXPECT_EQ(seen.creator, 0x766B3337u);   // "vk37", first character most significant
    EXPECT_EQ(QByteArray(seen.path, 256), QByteArray(256, 'p'));
    // The older record has a single action; it becomes both the permanent and the temporary one.
    EXPECT_EQ(seen.permanentSyncAction, 6u);
    EXPECT_EQ(seen.temporarySyncAction, 6u);
    EXPECT_EQ(seen.preference, 2u);
    EXPECT_EQ(pref.syncAction, 2u);
    EXPECT_EQ(pref.preference, 1u);

    // A cancelled dialog leaves the action in force.
    component.OnConfigConduit = nullptr;
    TpfgHotSyncActionOptions::InstallPresenter([](TpfgHotSyncActionOptions &) { return false; });
    // The first call left action 2 and preference 1 in the record. With the action back at 6, the
    // 2 expected for the preference must come from the cancelled dialog.
    pref.syncAction = 6;
    EXPECT_EQ(ConfigureConduit(&pref), 0);
    EXPECT_EQ(pref.syncAction, 6u);
    EXPECT_EQ(pref.preference, 2u);
}

// Kind 0 is the name and needs the header of 80 bytes; kinds 1 and 2 are numbers and accept a null
// header. Each wrong argument has its own code, and a name longer than the room given is cut, not
// refused.
TEST_F(EntryPoints, InformationAndName)
{
    const uint32_t header[2] = {1, 80};
    char out[64] = {};
    uint32_t size = sizeof out;
    EXPECT_EQ(GetConduitInfo(0, nullptr, out, &size), 4212);
    const uint32_t wrong[2] = {1, 79};
    // The header's second number is the size it claims; one less than 80 is refused.
    EXPECT_EQ(GetConduitInfo(0, const_cast<uint32_t *>(wrong), out, &size), 4213);
    EXPECT_EQ(GetConduitInfo(0, const_cast<uint32_t *>(header), nullptr, &size), 4209);
    EXPECT_EQ(GetConduitInfo(0, const_cast<uint32_t *>(header), out, nullptr), 4215);
    EXPECT_EQ(GetConduitInfo(3, nullptr, out, &size), 4208);
    // Room for 10 bytes takes the 9 characters of "Protocolo" and a NUL. The eleventh byte must
    // still be the x set below, which shows that nothing is written past the size.
    size = 10;
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(GetConduitInfo(0, const_cast<uint32_t *>(header), out, &size), 0);
    EXPECT_EQ(QByteArray(out, 11), QByteArray("Protocolo\0x", 11));   // size - 1 characters and a NUL
    uint32_t value = 7;
    // A number needs a size of exactly 4; more room is refused as well.
    size = 8;
    EXPECT_EQ(GetConduitInfo(1, nullptr, &value, &size), 4211);
    size = 4;
    EXPECT_EQ(GetConduitInfo(1, nullptr, &value, &size), 0);
    EXPECT_EQ(value, 0x10000000u);
    EXPECT_EQ(GetConduitInfo(2, nullptr, &value, &size), 0);
    EXPECT_EQ(value, 0u);
    size = 0;
    EXPECT_EQ(GetConduitInfo(0, const_cast<uint32_t *>(header), out, &size), 4210);   // no room, nothing written

    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(GetConduitName(out, 4), 0);
    EXPECT_EQ(QByteArray(out, 5), QByteArray("Pro\0x", 5));
    // With no room there is no place even for the NUL, so the call fails.
    EXPECT_EQ(GetConduitName(out, 0), -1);
    component.SetConduitVersion(QStringLiteral("2.15"));
    EXPECT_EQ(GetConduitVersion(), 527u);
    EXPECT_EQ(DllCanUnloadNow(), 0);
    // 0x80040111 is COM's answer for a class that is not available. The cast is needed because the
    // function returns a signed number.
    EXPECT_EQ(DllGetClassObject(nullptr, nullptr, nullptr), int32_t(0x80040111));
}

// No fixture, hence no component. The configuration, information and name calls get valid
// arguments, so their answers come from the missing component alone. The failure value differs by
// function: -1, 1, a version of 0, or E_FAIL for unregistration.
TEST(EntryPointsWithoutComponent, AnswerTheirOwnCodes)
{
    ZazaCfgConduitInfo info{};
    uint32_t size = sizeof info;
    char out[8];
    const uint32_t header[2] = {1, 80};
    EXPECT_EQ(OpenConduit(nullptr, nullptr), -1);
    EXPECT_EQ(CfgConduit(0, &info, &size), -1);
    EXPECT_EQ(GetConduitInfo(0, const_cast<uint32_t *>(header), out, &size), 1);
    EXPECT_EQ(GetConduitVersion(), 0u);
    EXPECT_EQ(GetConduitName(out, sizeof out), -1);
    EXPECT_EQ(DllRegisterServer(), 1);
    EXPECT_EQ(DllUnregisterServer(), int32_t(0x80004005));
}

// The callback and the sync properties are handed to the component for the length of one call, and
// the outcome of the sync becomes the return value.
TEST_F(EntryPoints, OpenConduitAnswersTheSyncsOutcome)
{
    // Static because the callback captures nothing and could not reach a local variable.
    static int progressCalls = 0;
    auto progress = [](const char *) { ++progressCalls; return int32_t(0); };
    component.OnExecConduit = [&](const TpfgSyncProperties &props) {
        EXPECT_STREQ(props.userName, "Carlos");
        component.LogStatus(QStringLiteral("passo"));
    };
    ZazaSyncProperties props{};
    qstrcpy(props.userName, "Carlos");
    EXPECT_EQ(OpenConduit(progress, &props), 0);
    EXPECT_EQ(progressCalls, 1);
    component.LogStatus(QStringLiteral("depois"));   // the callback went with the call
    EXPECT_EQ(progressCalls, 1);

    // A sync error keeps its own code, 16394 here, while any other exception becomes -1. The
    // thrown int shows that this also holds for types unrelated to orv::Exception.
    component.OnExecConduit = [](const TpfgSyncProperties &) { CheckSyncResult(16394); };
    EXPECT_EQ(OpenConduit(progress, &props), 16394);
    component.OnExecConduit = [](const TpfgSyncProperties &) { throw orv::Exception(QStringLiteral("x")); };
    EXPECT_EQ(OpenConduit(progress, &props), -1);
    component.OnExecConduit = [](const TpfgSyncProperties &) { throw 42; };
    EXPECT_EQ(OpenConduit(progress, &props), -1);
}

// Registration raises the event first, then writes the entries under the creator ID and asks for
// one refresh. Settings left empty are not written at all.
TEST_F(EntryPoints, RegistrationSetsWhatIsGivenAndShowsALibraryError)
{
    bool eventFirst = false;
    component.OnRegisterConduit = [&](TpfgVodaComponent *sender) {
        // The file does not exist yet when the event runs, so a handler can still change the
        // settings that are about to be registered.
        eventFirst = sender == &component && !QFile::exists(orv::zaza::DesktopState::conduitsFile());
    };
    component.SetPriority(3);
    component.SetRemoteFile(QStringLiteral("PROTOCOLO"));
    EXPECT_EQ(DllRegisterServer(), 0);
    EXPECT_TRUE(eventFirst);
    QSettings settings = conduits();
    EXPECT_EQ(settings.value(QStringLiteral("vk37/Title")).toString(), QStringLiteral("Protocolo Zaza - Orv Solutions"));
    EXPECT_EQ(settings.value(QStringLiteral("vk37/Directory")).toString(), QStringLiteral("Default"));
    EXPECT_EQ(settings.value(QStringLiteral("vk37/Priority")).toInt(), 3);
    EXPECT_EQ(settings.value(QStringLiteral("vk37/Remote")).toString(), QStringLiteral("PROTOCOLO"));
    EXPECT_FALSE(settings.contains(QStringLiteral("vk37/File")));   // empty: not registered
    EXPECT_FALSE(settings.contains(QStringLiteral("vk37/Info")));
    EXPECT_TRUE(settings.value(QStringLiteral("vk37/Name")).toString().endsWith(QStringLiteral("/test_pfg")));
    EXPECT_EQ(settings.value(QStringLiteral("Refreshes")).toInt(), 1);
    EXPECT_TRUE(messages->requests().isEmpty());

    // Registered already: the Conduit Manager's error is shown and answered.
    EXPECT_EQ(DllRegisterServer(), -1005);
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, QStringLiteral("Error -1005 :The creator ID that you specified to use as a "
                                                           "new creator ID in the configuration entries is already in use."));
    // A failed refresh is no failure.
    QFile::remove(orv::zaza::DesktopState::conduitsFile());
    orv::zaza::FaultInjection::failOnce(QStringLiteral("HsRefreshConduitInfo"), -1);
    EXPECT_EQ(DllRegisterServer(), 0);
    // Anything else fails with E_FAIL.
    component.OnRegisterConduit = [](TpfgVodaComponent *) { throw orv::Exception(QStringLiteral("x")); };
    EXPECT_EQ(DllRegisterServer(), int32_t(0x80004005));
}

// Unregistration removes both the entries and the conduit's folder below each user. The folder is
// deleted only if the event leaves its flag set and the registered name is a single folder below
// the user's.
TEST_F(EntryPoints, UnregistrationRemovesTheConduitsFolderOfEveryUser)
{
    orv::zaza::DesktopState::addUser(QStringLiteral("Ana"));
    const QString home = orv::test::desktopHome();
    auto makeFolders = [&] {
        // The subfolder makes sure that a folder with contents is removed too.
        for (const char *user : {"Carlos", "Ana"})
            QDir().mkpath(home + u'/' + QLatin1StringView(user) + QStringLiteral("/Default/sub"));
    };
    makeFolders();
    ASSERT_EQ(DllRegisterServer(), 0);
    bool removeDirs = false;
    // Only records the value the flag comes with; the handler does not change it.
    component.OnUnregisterConduit = [&](TpfgVodaComponent *, bool &remove) { removeDirs = remove; };
    EXPECT_EQ(DllUnregisterServer(), 0);
    EXPECT_TRUE(removeDirs);   // True unless the event says otherwise
    for (const char *user : {"Carlos", "Ana"}) {
        EXPECT_FALSE(QDir(home + u'/' + QLatin1StringView(user) + QStringLiteral("/Default")).exists()) << user;
        // The neighbouring folder must survive: only the conduit's own is removed.
        EXPECT_TRUE(QDir(home + u'/' + QLatin1StringView(user) + QStringLiteral("/Handheld")).exists()) << user;
    }
    EXPECT_FALSE(conduits().childGroups().contains(QStringLiteral("vk37")));
    EXPECT_EQ(DllUnregisterServer(), int32_t(0x80004005));   // nothing left to remove

    // Kept when the event says so.
    makeFolders();
    ASSERT_EQ(DllRegisterServer(), 0);
    component.OnUnregisterConduit = [](TpfgVodaComponent *, bool &remove) { remove = false; };
    EXPECT_EQ(DllUnregisterServer(), 0);
    EXPECT_TRUE(QDir(home + QStringLiteral("/Carlos/Default")).exists());

    // A folder name that is not one folder below the user's removes nothing.
    component.OnUnregisterConduit = nullptr;
    // Joined to a user's folder, ".." would mean the folder above it, and an empty name or "." the
    // user's folder itself, so deleting them would take other data along. "a/b" is more than one
    // level down.
    for (const char *name : {"..", "", ".", "a/b"}) {
        // Each round registers again because the previous one removed the entries. The folder name
        // is then set directly in the Conduit Manager, so unregistration has to judge the name it
        // finds there and not the component's.
        ASSERT_EQ(DllRegisterServer(), 0);
        ASSERT_EQ(VODA_CALL(CondMgr, CmSetCreatorDirectory)("vk37", name), 0);
        // The odd name is no failure: the conduit is unregistered as usual and only the deletion
        // is left out.
        EXPECT_EQ(DllUnregisterServer(), 0) << name;
        EXPECT_TRUE(QDir(home + QStringLiteral("/Carlos/Handheld")).exists()) << name;
        EXPECT_TRUE(QDir(home + QStringLiteral("/Carlos/Default")).exists()) << name;
    }
}
