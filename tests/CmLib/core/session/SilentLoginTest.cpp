/*
 * Exercises a login that asks the user nothing: a name is encoded, handed to loginSilently with
 * module 10, and the outcome is read from the data module's shared CmSQLGlobals. The fixture first
 * adds users with chosen defects to a demo database and plants a marker as the current user. A
 * success overwrites the session fields while a refusal must leave the marker standing, so the
 * tests look at the session as well as the return value.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvUserParam.h"
#include "CmLib/core/session/SilentLogin.h"
#include "tests/support/DemoDatabase.h"

#include <gtest/gtest.h>

namespace {

// The demo office's users (CARLOS, JOSIANE and MARCOS couriers under SUPERVISOR, who also
// holds module 3), and a few more a login must refuse.
class SilentLoginTest : public ::testing::Test
{
protected:
    SilentLoginTest()
    {
        // User 8's name has exactly 25 letters, A to Y, which is what a longer name must be cut
        // down to.
        demo.exec({
            // holds only module 3
            "insert into USUARIO (ID, USUARIO, SUPERVISORID, DESATIVADO) values (6, 'SEMMODULO', 1, 'F')",
            "insert into USUARIO_MODULO (USUARIOID, MODULOID, TUDO) values (6, 3, 'S')",
            // holds module 10, its supervisor does not
            "insert into USUARIO (ID, USUARIO, SUPERVISORID, DESATIVADO) values (7, 'ORFAO', 6, 'F')",
            "insert into USUARIO_MODULO (USUARIOID, MODULOID, TUDO) values (7, 10, 'S')",
            "update USUARIO set DESATIVADO = 'T' where USUARIO = 'JOSIANE'",
            "insert into USUARIO (ID, USUARIO, SUPERVISORID, DESATIVADO) values (8, 'ABCDEFGHIJKLMNOPQRSTUVWXY', 1, 'F')",
            "insert into USUARIO_MODULO (USUARIOID, MODULOID, TUDO) values (8, 10, 'S')",
        });
        globals().Usuario = QStringLiteral("(ninguém)");
    }

    bool login(const QString &encoded) { return orv::loginSilently(*demo.module(), encoded, 10); }
    TCmSQLGlobals &globals() { return *demo.module()->CmSQLGlobals; }

    DemoDatabase demo;
};

TEST_F(SilentLoginTest, AUserOfTheModuleLogsInWithEveryModuleHeld)
{
    ASSERT_TRUE(login(OrvEncodeUserParam(QStringLiteral("SUPERVISOR"))));
    EXPECT_EQ(globals().Usuario, "SUPERVISOR");
    EXPECT_EQ(globals().UsuarioID, 2);
    EXPECT_EQ(globals().FirstName, "Renata");
    EXPECT_EQ(globals().LastName, "Carvalho");
    EXPECT_TRUE(globals().IsSupervisor);
    EXPECT_EQ(globals().Modulo, "PROTOCOLO VODA");
    EXPECT_EQ(globals().ModuloID, 10);
    // The list is compared in order: 3 comes before 10, so the ids are not sorted as text, where
    // "10" would come first.
    EXPECT_EQ(globals().UserModules, (QStringList{"3", "10"}));

    // This login runs on the same session, so it must replace what SUPERVISOR left: the flag drops
    // to false and module 3 leaves the list.
    ASSERT_TRUE(login(OrvEncodeUserParam(QStringLiteral("CARLOS"))));
    EXPECT_FALSE(globals().IsSupervisor);
    EXPECT_EQ(globals().UserModules, QStringList{"10"});
    // Nothing of the login stays open on the main connection.
    EXPECT_FALSE(demo.module()->trMain->active());
}

TEST_F(SilentLoginTest, NamesThatMustNotLogInLeaveTheSessionAlone)
{
    // CARLOS logs in above, so the lower-case spelling and the trailing tab are each the sole
    // reason for their refusal.
    const std::pair<QString, const char *> cases[] = {
        {OrvEncodeUserParam(QStringLiteral("JOSIANE")), "deactivated"},
        {OrvEncodeUserParam(QStringLiteral("SEMMODULO")), "without the module"},
        {OrvEncodeUserParam(QStringLiteral("ORFAO")), "supervisor without the module"},
        {OrvEncodeUserParam(QStringLiteral("carlos")), "the name is compared exactly"},
        {OrvEncodeUserParam(QStringLiteral("NINGUEM")), "unknown"},
        {OrvEncodeUserParam(QStringLiteral("CARLOS")) + QLatin1Char('\t'), "a decoding that is not certain"},
    };
    for (const auto &[encoded, why] : cases) {
        EXPECT_FALSE(login(encoded)) << why;
        EXPECT_EQ(globals().Usuario, "(ninguém)") << why;
    }
}

TEST_F(SilentLoginTest, ALongNameIsCutTo25Characters)
{
    // Thirty characters go in, A to Z and 1234; dropping the last five leaves A to Y, the name of
    // user 8.
    ASSERT_TRUE(login(OrvEncodeUserParam(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"))));
    EXPECT_EQ(globals().Usuario, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(globals().UsuarioID, 8);
}

} // namespace
