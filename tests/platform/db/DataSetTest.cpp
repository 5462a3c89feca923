/*
 * Pins down how a dataset moves, searches, edits, filters, fires its events and shows its rows.
 * The tests share the People fixture under two aliases, which only give the groups separate names:
 * one works through the cursor, the other reads rows through RecordScope as a grid would. Much of
 * it concerns the difference between stored rows and the buffer of the record being edited or
 * inserted, which post() stores and cancel() drops. Expected values rest on the four sample
 * records, with IDs 1 to 4 in that order.
 */
#include "tests/platform/db/People.h"

#include "platform/db/DatabaseError.h"

namespace {

using DataSetCursor = People;

// With no records both ends hold at once and recNo() is 0. Moving is harmless and a field reads as
// null, but deleting throws.
TEST_F(DataSetCursor, EmptyDatasetIsAtBothEnds)
{
    EXPECT_TRUE(people.bof());
    EXPECT_TRUE(people.eof());
    EXPECT_TRUE(people.isEmpty());
    EXPECT_EQ(people.recNo(), 0);
    people.next();
    EXPECT_TRUE(people.eof());
    EXPECT_THROW(people.deleteRecord(), orv::EDatabaseError);
    EXPECT_TRUE(field("NOME")->isNull());
}

TEST_F(DataSetCursor, NavigationSetsBofEofAndRecNo)
{
    addSample();
    people.first();
    EXPECT_TRUE(people.bof());
    EXPECT_FALSE(people.eof());
    EXPECT_EQ(people.recNo(), 1);
    people.next();
    EXPECT_FALSE(people.bof());
    EXPECT_EQ(people.recNo(), 2);
    // last() sets eof although the cursor stands on a real record, number 4. prior() clears it
    // again.
    people.last();
    EXPECT_TRUE(people.eof());
    EXPECT_EQ(people.recNo(), 4);
    people.next();  // stays on the last record
    EXPECT_EQ(field("ID")->asInteger(), 4);
    people.prior();
    EXPECT_FALSE(people.eof());
    // The cursor is on record 3, so only two records lie before it. The move stops at the first,
    // sets bof and returns the distance really covered, -2 and not -10.
    EXPECT_EQ(people.moveBy(-10), -2);
    EXPECT_TRUE(people.bof());
    people.setRecNo(3);
    EXPECT_EQ(field("ID")->asInteger(), 3);
    EXPECT_EQ(people.recordCount(), 4);
}

TEST_F(DataSetCursor, BookmarksSurviveInsertsAndDeletes)
{
    addSample();
    people.setRecNo(3);
    // The bookmark belongs to the record, not to its place: Célia goes from place 3 to 2 when the
    // first record is deleted, and back to 3 when record 9 is inserted in front. It becomes
    // invalid only once her own record is deleted, and then gotoBookmark() throws.
    const orv::Bookmark celia = people.bookmark();
    people.first();
    people.deleteRecord();
    people.first();
    people.insert();
    field("ID")->setAsInteger(9);
    people.post();
    ASSERT_TRUE(people.bookmarkValid(celia));
    people.gotoBookmark(celia);
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("Célia"));
    people.deleteRecord();
    EXPECT_FALSE(people.bookmarkValid(celia));
    EXPECT_THROW(people.gotoBookmark(celia), orv::EDatabaseError);
    EXPECT_EQ(ids(), QList<int>({9, 2, 4}));
}

TEST_F(DataSetCursor, LocateOverSeveralFieldsWithOptions)
{
    addSample();
    // The values pair up, in order, with the field names separated by semicolons.
    struct Case {
        const char *fields;
        QVariantList values;
        orv::LocateOptions options;
        int expectedId;  // 0: not found
    };
    using O = orv::LocateOption;
    // Without options text must match whole and in case. "Ana" as a partial key passes over "ana"
    // (1) and finds "Ana Paula" (4); ignoring case as well, it stops at 1. The text "3" matches
    // the integer 3, "x" matches nothing and does not throw, and a null value finds the record
    // without a date.
    const Case cases[] = {
        {"NOME", {"Bruno"}, {}, 2},
        {"NOME", {"bruno"}, {}, 0},
        {"NOME", {"bruno"}, O::CaseInsensitive, 2},
        {"NOME", {"Ana"}, O::PartialKey, 4},
        {"NOME", {"ana"}, O::PartialKey | O::CaseInsensitive, 1},
        {"NOME;CIDADE", {"ana paula", "caruaru"}, O::CaseInsensitive, 4},
        {"NOME;CIDADE", {"ana", "Olinda"}, {}, 0},
        {"ID", {"3"}, {}, 3},
        {"ID", {"x"}, {}, 0},
        {"NASC", {QVariant()}, {}, 3},
        {"NASC;CIDADE", {QDate(1990, 5, 1), "Caruaru"}, {}, 4},
    };
    for (const Case &c : cases) {
        // Starting on record 2 shows two things: a search can find record 1, which lies behind the
        // cursor, and a failed one leaves the cursor where it was.
        people.setRecNo(2);
        const bool found = people.locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.fields << " " << c.values.value(0).toString().toStdString();
        if (found)
            EXPECT_EQ(field("ID")->asInteger(), c.expectedId) << c.fields;
        else
            EXPECT_EQ(field("ID")->asInteger(), 2) << "cursor moved on a failed search";
    }
}

TEST_F(DataSetCursor, EditingStatesAndCancel)
{
    addSample();
    people.first();
    people.edit();
    EXPECT_EQ(people.state(), orv::DataSetState::Edit);
    field("NOME")->setAsString(QStringLiteral("Ana Maria"));
    EXPECT_TRUE(people.modified());
    EXPECT_EQ(field("NOME")->oldValue().toString(), QStringLiteral("ana"));
    people.cancel();
    EXPECT_EQ(people.state(), orv::DataSetState::Browse);
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("ana"));

    // Cancelling an insert returns to the record the cursor was on before it, here number 2.
    // During the insert oldValue() is null, as there is no stored record behind the buffer.
    people.setRecNo(2);
    people.insert();
    EXPECT_EQ(people.state(), orv::DataSetState::Insert);
    EXPECT_TRUE(field("NOME")->oldValue().isNull());
    people.cancel();
    EXPECT_EQ(people.recNo(), 2);
    EXPECT_EQ(people.recordCount(), 4);

    // Moving away posts a modified record and drops an untouched one.
    people.edit();
    field("CIDADE")->setAsString(QStringLiteral("Natal"));
    people.next();
    people.prior();
    EXPECT_EQ(field("CIDADE")->asString(), QStringLiteral("Natal"));
    // No field is set in this new record, so first() drops it and the count stays 4.
    people.append();
    people.first();
    EXPECT_EQ(people.recordCount(), 4);
}

TEST_F(DataSetCursor, AReadOnlyDatasetRefusesEveryChange)
{
    addSample();
    // The refusals come before any state change: the dataset is still in browse afterwards, with
    // its four records.
    people.setReadOnly(true);
    EXPECT_THROW(people.edit(), orv::EDatabaseError);
    EXPECT_THROW(people.append(), orv::EDatabaseError);
    EXPECT_THROW(people.deleteRecord(), orv::EDatabaseError);
    EXPECT_EQ(people.recordCount(), 4);
    EXPECT_EQ(people.state(), orv::DataSetState::Browse);
}

TEST_F(DataSetCursor, EditOnAnEmptyDatasetInserts)
{
    // There is no record to edit, so callers cannot take the Edit state for granted after edit().
    people.edit();
    EXPECT_EQ(people.state(), orv::DataSetState::Insert);
}

TEST_F(DataSetCursor, FieldsOnlyChangeWhileEditing)
{
    addSample();
    EXPECT_THROW(field("NOME")->setAsString(QStringLiteral("x")), orv::EDatabaseError);
    // Set before edit(), so that the next refusal is due to the field itself and not to the browse
    // state.
    field("ID")->setReadOnly(true);
    people.edit();
    EXPECT_THROW(field("ID")->setAsInteger(5), orv::EDatabaseError);
    // The field list is fixed while the dataset is open; it has to be closed before a field is
    // added.
    EXPECT_THROW(people.addField(QStringLiteral("MORE"), orv::FieldType::Integer), orv::EDatabaseError);
}

TEST_F(DataSetCursor, EventsRunInOrderAndCanBeReplaced)
{
    QStringList log;
    // Builds one handler per event: the name is copied into it, while the log is shared by
    // reference so that all the texts land in one sequence.
    auto logger = [&log](const char *name) { return [&log, name](orv::DataSet *) { log << QString::fromLatin1(name); }; };
    people.BeforeInsert = logger("BeforeInsert");
    people.AfterInsert = logger("AfterInsert");
    // Runs between BeforeInsert and AfterInsert, when the new record already accepts values. What
    // it assigns does not set modified().
    people.OnNewRecord = [&log](orv::DataSet *set) {
        log << QStringLiteral("OnNewRecord");
        set->fieldByName(QStringLiteral("CIDADE"))->setAsString(QStringLiteral("Recife"));
    };
    people.BeforePost = logger("BeforePost");
    people.AfterPost = logger("AfterPost");
    people.BeforeScroll = logger("BeforeScroll");
    people.AfterScroll = logger("AfterScroll");
    people.BeforeEdit = logger("BeforeEdit");
    people.AfterEdit = logger("AfterEdit");
    people.BeforeDelete = logger("BeforeDelete");
    people.AfterDelete = logger("AfterDelete");
    people.BeforeClose = logger("BeforeClose");
    people.AfterClose = logger("AfterClose");
    people.BeforeOpen = logger("BeforeOpen");
    people.AfterOpen = logger("AfterOpen");

    people.append();
    EXPECT_FALSE(people.modified());  // values of a new record are not user changes
    EXPECT_EQ(field("CIDADE")->asString(), QStringLiteral("Recife"));
    field("ID")->setAsInteger(1);
    people.post();
    people.edit();
    people.next();  // untouched edit: cancelled, not posted
    people.deleteRecord();
    people.close();
    people.open();
    // append() on the empty dataset logs no scroll. next() logs its scroll pair although there is
    // no second record, and no post, since the edit was untouched. In the delete the pairs
    // overlap: BeforeScroll follows BeforeDelete, and AfterDelete comes before AfterScroll.
    EXPECT_EQ(log, QStringList({"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost", "AfterPost",
                                "BeforeEdit", "AfterEdit", "BeforeScroll", "AfterScroll", "BeforeDelete",
                                "BeforeScroll", "AfterDelete", "AfterScroll", "BeforeClose", "AfterClose",
                                "BeforeOpen", "AfterOpen"}));

    // A form saves the handler it finds, puts its own, and chains to the saved one.
    log.clear();
    // The copy must be taken before the assignment. A new handler that called people.BeforePost
    // instead would call itself without end.
    orv::DataSet::Event saved = people.BeforePost;
    people.BeforePost = [&](orv::DataSet *set) {
        log << QStringLiteral("form");
        saved(set);
    };
    // add() posts its record, which is what fires BeforePost here.
    add(5, QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_TRUE(log.contains(QStringLiteral("form")) && log.contains(QStringLiteral("BeforePost")));
}

TEST(DataSetDestruction, AnOpenDatasetClosesWithoutTheUsersCloseHandlers)
{
    // The handlers may point at what the owner destroyed first: a form's members, a log.
    QStringList calls;
    {
        orv::MemoryDataSet set;
        set.addField(QStringLiteral("ID"), orv::FieldType::Integer);
        set.open();
        set.BeforeClose = [&calls](orv::DataSet *) { calls << QStringLiteral("BeforeClose"); };
        set.AfterClose = [&calls](orv::DataSet *) { calls << QStringLiteral("AfterClose"); };
        // The explicit close() runs both handlers once. The dataset is then opened again so that
        // its destructor finds it open; the list still holding a single pair shows that the
        // destructor called neither.
        set.close();
        set.open();
    }
    EXPECT_EQ(calls, QStringList({QStringLiteral("BeforeClose"), QStringLiteral("AfterClose")}));
}

TEST_F(DataSetCursor, ARefusalInBeforePostKeepsTheRecordInEdit)
{
    // Forms refuse a post by raising the silent abort from BeforePost.
    struct Refused {};
    addSample();
    // The exception type is local to this test, so catching it outside shows that post() lets a
    // handler's exception through unchanged. The record stays in edit with the typed value, ready
    // for another try.
    people.BeforePost = [](orv::DataSet *) { throw Refused(); };
    people.edit();
    field("NOME")->setAsString(QStringLiteral("nova"));
    EXPECT_THROW(people.post(), Refused);
    EXPECT_EQ(people.state(), orv::DataSetState::Edit);
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("nova"));
}

TEST_F(DataSetCursor, FilterRecordHidesRows)
{
    addSample();
    // While the filter runs, field() reads the row being judged and not the current record.
    people.OnFilterRecord = [this](orv::DataSet *, bool &accept) {
        accept = field("CIDADE")->asString() == QLatin1String("Recife");
    };
    people.setFiltered(true);
    EXPECT_EQ(people.recordCount(), 2);
    EXPECT_EQ(ids(), QList<int>({1, 3}));
    // Record 2 exists but is hidden, and locate() searches only the visible rows.
    EXPECT_FALSE(people.locate(QStringLiteral("ID"), 2));
    // A new row stays visible until the filter is applied again.
    people.append();
    field("ID")->setAsInteger(7);
    field("CIDADE")->setAsString(QStringLiteral("Natal"));
    people.post();
    EXPECT_EQ(ids(), QList<int>({1, 3, 7}));
    // Switching the filter off and on judges every row again, and 7, in Natal, drops out. Without
    // the filter all five are counted.
    people.setFiltered(false);
    people.setFiltered(true);
    EXPECT_EQ(ids(), QList<int>({1, 3}));
    people.setFiltered(false);
    EXPECT_EQ(people.recordCount(), 5);
}

// What a grid shows in each row, read row by row without moving the cursor.
using ShownRows = People;

// Rows count from 1 to displayCount(), which includes a record still being inserted, so
// recordCount() would miss one. Each pass opens its own scope and copies the text out before the
// scope ends.
QStringList shownNames(orv::DataSet &set)
{
    QStringList names;
    for (int row = 1; row <= set.displayCount(); ++row) {
        orv::DataSet::RecordScope scope(&set, row);
        names << set.fieldByName(QStringLiteral("NOME"))->asString();
    }
    return names;
}

TEST_F(ShownRows, ReadingAnotherRowDoesNotMoveTheCursor)
{
    addSample();
    people.setRecNo(2);
    {
        // Until the block ends field() reads row 4; then it reads the current record again, with
        // no cursor move in between.
        orv::DataSet::RecordScope scope(&people, 4);
        EXPECT_EQ(field("NOME")->asString(), QStringLiteral("Ana Paula"));
    }
    EXPECT_EQ(people.recNo(), 2);
    EXPECT_EQ(people.displayRecNo(), 2);
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("Bruno"));
    // A place outside the rows reads nothing, not the current record.
    for (int outside : {0, 5, -1}) {
        // The valid places are 1 to 4, so 0 and 5 try the first value beyond each end.
        orv::DataSet::RecordScope scope(&people, outside);
        EXPECT_TRUE(field("NOME")->isNull()) << outside;
    }
}

TEST_F(ShownRows, TheRecordBeingEditedShowsItsEditBuffer)
{
    addSample();
    people.setRecNo(3);
    people.edit();
    field("NOME")->setAsString(QStringLiteral("Célia Maria"));
    // Row 3 comes from the edit buffer and the others from the stored rows, even though a scope is
    // opened for each row during the edit.
    EXPECT_EQ(shownNames(people), QStringList({"ana", "Bruno", "Célia Maria", "Ana Paula"}));
    EXPECT_EQ(people.displayRecNo(), 3);
    {
        // Another row read inside the edit shows its stored values, and the edit goes on.
        orv::DataSet::RecordScope scope(&people, 1);
        EXPECT_EQ(field("NOME")->asString(), QStringLiteral("ana"));
    }
    EXPECT_EQ(people.state(), orv::DataSetState::Edit);
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("Célia Maria"));
    people.cancel();
    EXPECT_EQ(shownNames(people), QStringList({"ana", "Bruno", "Célia", "Ana Paula"}));
}

TEST_F(ShownRows, AnInsertedRecordTakesItsPlaceAmongTheRows)
{
    addSample();
    struct Case {
        const char *what;
        int cursor;
        bool append;
        int place;
        QStringList shown;
    };
    // An insert takes the place of the current record and pushes it down: at cursor 2 the new row
    // is 2 and Bruno becomes 3. An append ignores the cursor and goes to 4 + 1 = 5.
    const Case cases[] = {
        {"insert before the current record", 2, false, 2, {"ana", "Nova", "Bruno", "Célia", "Ana Paula"}},
        {"insert before the first", 1, false, 1, {"Nova", "ana", "Bruno", "Célia", "Ana Paula"}},
        {"append after the last", 2, true, 5, {"ana", "Bruno", "Célia", "Ana Paula", "Nova"}},
    };
    for (const Case &c : cases) {
        people.setRecNo(c.cursor);
        c.append ? people.append() : people.insert();
        field("NOME")->setAsString(QStringLiteral("Nova"));
        // The pending record counts as a shown row at once, but as a record only when posted.
        EXPECT_EQ(people.displayCount(), 5) << c.what;
        EXPECT_EQ(people.recordCount(), 4) << c.what;
        EXPECT_EQ(people.displayRecNo(), c.place) << c.what;
        EXPECT_EQ(shownNames(people), c.shown) << c.what;
        // Takes the new row away, so the next case starts from the same four.
        people.cancel();
        EXPECT_EQ(people.displayCount(), 4) << c.what;
    }
    // Once posted, the record stays where it was shown.
    people.setRecNo(2);
    people.insert();
    field("NOME")->setAsString(QStringLiteral("Nova"));
    people.post();
    EXPECT_EQ(shownNames(people), QStringList({"ana", "Nova", "Bruno", "Célia", "Ana Paula"}));
    EXPECT_EQ(people.displayRecNo(), 2);
}

TEST_F(ShownRows, CalculatedFieldsOfTheEditedRecordFollowItsBuffer)
{
    // Adding a field needs a closed dataset, and opening again starts without rows, so the sample
    // is added only after open().
    people.close();
    people.addField(QStringLiteral("RESUMO"), orv::FieldType::String, 50, orv::FieldKind::Calculated);
    people.OnCalcFields = [this](orv::DataSet *) {
        field("RESUMO")->setAsString(field("NOME")->asString() + QStringLiteral(" / ") + field("CIDADE")->asString());
    };
    people.open();
    addSample();
    people.setRecNo(2);
    people.edit();
    field("CIDADE")->setAsString(QStringLiteral("Natal"));
    people.append();  // posts the edit
    field("NOME")->setAsString(QStringLiteral("Nova"));
    QStringList shown;
    for (int row = 1; row <= people.displayCount(); ++row) {
        orv::DataSet::RecordScope scope(&people, row);
        shown << field("RESUMO")->asString();
    }
    // Row 2 was recalculated from its changed city and then stored by append(). Row 5 is
    // calculated from the insert buffer, where the city is still null and reads as an empty text.
    EXPECT_EQ(shown, QStringList({"ana / Recife", "Bruno / Natal", "Célia / Recife", "Ana Paula / Caruaru", "Nova / "}));
}

} // namespace
