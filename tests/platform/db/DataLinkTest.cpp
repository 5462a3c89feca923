/*
 * Checks what a data-aware control hears when the dataset behind its DataSource moves, is edited,
 * closes or is destroyed. RecordingLink turns its callbacks into short texts in one list, so a
 * test drives the dataset and compares the list with the expected one, order included. The fixture
 * joins dataset, source and link and then empties the list, so a test compares only what it caused
 * itself.
 */
#include "tests/platform/db/People.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"

namespace {

// Records what a control hears from its data source.
class RecordingLink : public orv::DataLink
{
public:
    QStringList heard;
    // These two hooks run after the text is recorded and let a test act on the dataset or the
    // links from inside a notification. Left empty, they are skipped.
    std::function<void(orv::Field *)> onRecordChanged;
    std::function<void()> onUpdateData;

protected:
    void activeChanged() override { heard << QStringLiteral("active:%1").arg(active()); }
    void editingChanged() override { heard << QStringLiteral("editing:%1").arg(editing()); }
    void recordChanged(orv::Field *field) override
    {
        heard << (field ? QStringLiteral("record:") + field->fieldName() : QStringLiteral("record"));
        if (onRecordChanged)
            onRecordChanged(field);
    }
    void dataSetChanged() override { heard << QStringLiteral("changed"); }
    void dataSetScrolled() override { heard << QStringLiteral("scrolled"); }
    void layoutChanged() override { heard << QStringLiteral("layout"); }
    void updateData() override
    {
        heard << QStringLiteral("update");
        if (onUpdateData)
            onUpdateData();
    }
    bool focusControl(orv::Field *field) override
    {
        heard << QStringLiteral("focus:") + field->fieldName();
        return true;
    }
};

class Links : public People
{
protected:
    void SetUp() override
    {
        People::SetUp();
        addSample();
        source.setDataSet(&people);
        link.setDataSource(&source);
        // Attaching and moving also produce notifications, so the list is cleared last.
        people.first();
        link.heard.clear();
    }

    orv::DataSource source;
    RecordingLink link;
};

TEST_F(Links, NotificationsFollowTheDataset)
{
    // next() gives "scrolled"; edit() gives "editing:1" and a "record" without a field, since the
    // whole record is meant; the assignment names its field. post() asks for "update" before it
    // leaves the edit state, while pending text can still be stored.
    people.next();
    people.edit();
    field("NOME")->setAsString(QStringLiteral("x"));
    people.post();
    people.close();
    people.open();
    EXPECT_EQ(link.heard, QStringList({"scrolled", "editing:1", "record", "record:NOME", "update", "editing:0",
                                       "changed", "active:0", "active:1", "layout"}));
    EXPECT_TRUE(link.active());
}

// A link that finishes its own pending work when the dataset asks (a detail, a grid editor).
class CheckingLink : public orv::DataLink
{
public:
    // Borrowed from the test and used without a null check, so it must be set before the link is
    // attached.
    QStringList *log = nullptr;

protected:
    void checkBrowseMode() override { *log << QStringLiteral("check"); }
};

TEST_F(Links, PostAndCancelLetLinksFinishTheirWorkFirst)
{
    QStringList log;
    CheckingLink checking;
    checking.log = &log;
    checking.setDataSource(&source);
    people.BeforePost = [&](orv::DataSet *) { log << QStringLiteral("before post"); };
    people.BeforeCancel = [&](orv::DataSet *) { log << QStringLiteral("before cancel"); };
    people.edit();
    field("NOME")->setAsString(QStringLiteral("x"));
    // Drops whatever the edit and the assignment logged, so the list starts with post().
    log.clear();
    people.post();
    people.edit();
    people.cancel();
    EXPECT_EQ(log, QStringList({"check", "before post", "check", "before cancel"}));
}

TEST_F(Links, DataSourceCallbacksAndAutoEdit)
{
    QStringList heard;
    source.OnStateChange = [&](orv::DataSource *s) { heard << QStringLiteral("state:%1").arg(int(s->state())); };
    source.OnDataChange = [&](orv::DataSource *, orv::Field *f) { heard << (f ? f->fieldName() : QStringLiteral("data")); };
    EXPECT_TRUE(link.edit());
    field("CIDADE")->setAsString(QStringLiteral("Natal"));
    people.cancel();
    EXPECT_EQ(heard, QStringList({"state:2", "data", "CIDADE", "state:1", "data"}));
    // cancel() has put the dataset back in browse, so edit() would have to start a new edit, and
    // without auto-edit it returns false.
    source.setAutoEdit(false);
    EXPECT_FALSE(link.edit());
    link.setReadOnly(true);
    // Auto-edit is on again, so the refusal that follows comes from the link's own read-only flag.
    source.setAutoEdit(true);
    EXPECT_FALSE(link.edit());
}

TEST_F(Links, ControlsDisabledHearOnceWhenEnabledAgain)
{
    // Disabling is counted: after two calls the first enableControls() still tells nothing, and
    // the second sends one "changed" in place of both moves.
    people.disableControls();
    people.disableControls();
    people.first();
    people.next();
    people.enableControls();
    EXPECT_TRUE(link.heard.isEmpty());
    people.enableControls();
    EXPECT_EQ(link.heard, QStringList({"changed"}));
    // Closing while disabled still reaches the links, which hold fields.
    link.heard.clear();
    people.disableControls();
    people.close();
    EXPECT_EQ(link.heard, QStringList({"active:0"}));
    people.enableControls();
}

TEST_F(Links, ReentryFromAHandlerIsTolerated)
{
    // A control writing its value during the update does not hear its own change, and a
    // handler that moves the dataset or removes a link does not upset the others.
    link.onUpdateData = [&] { field("NOME")->setAsString(QStringLiteral("typed")); };
    RecordingLink second;
    second.setDataSource(&source);
    bool moved = false;
    second.onRecordChanged = [&](orv::Field *changed) {
        // edit() also notifies, but with a null field. Without this test the link would be
        // detached at that point, before post() asked it for its update, and "typed" would not be
        // written.
        if (changed && !moved) {
            moved = true;
            link.setDataSource(nullptr);
        }
    };
    people.edit();
    people.post();
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("typed"));
    EXPECT_FALSE(link.heard.contains(QStringLiteral("record:NOME")));
    EXPECT_TRUE(second.heard.contains(QStringLiteral("record:NOME")));
    EXPECT_EQ(link.dataSource(), nullptr);
}

TEST_F(Links, FocusRequestStopsAtTheFirstTaker)
{
    RecordingLink second;
    // Attached after the fixture's link, so it is asked later. The first link answers true, which
    // ends the search before this one is reached.
    second.setDataSource(&source);
    second.heard.clear();
    field("CIDADE")->focusControl();
    EXPECT_EQ(link.heard, QStringList({"focus:CIDADE"}));
    EXPECT_TRUE(second.heard.isEmpty());
}

TEST_F(Links, DestroyingTheDatasetOrSourceLeavesLinksInactive)
{
    {
        // Lives in an inner block so that it dies while the source still points at it.
        orv::MemoryDataSet temporary;
        temporary.addField(QStringLiteral("A"), orv::FieldType::Integer);
        temporary.open();
        source.setDataSet(&temporary);
        EXPECT_TRUE(link.active());
    }
    EXPECT_FALSE(link.active());
    EXPECT_EQ(link.dataSet(), nullptr);
    auto *owned = new orv::DataSource;
    owned->setDataSet(&people);
    link.setDataSource(owned);
    EXPECT_TRUE(link.active());
    delete owned;
    EXPECT_FALSE(link.active());
    EXPECT_EQ(link.dataSource(), nullptr);
}

} // namespace
