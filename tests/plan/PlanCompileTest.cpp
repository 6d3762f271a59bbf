// Compiling the plan into a door's data file: which slot each card takes,
// which slots are emptied and marked, and what the report counts.
#include "PlanHarness.h"

namespace {

// One card of the plan as a case lists it. Its code decides below whether the card is granted at
// Front or only held.
struct PlannedCard {
    qint64 card;
    QString code; // at the door "Front"; empty: held by the plan without a grant there
    QDate from, to;
};

// One case holds the door file before compiling, the plan, whether prune is on, the slots expected
// after, and the four report counts. unplanned is compared with the size of r.unplanned.
struct CompileCase {
    const char* name;
    QList<SlotHeld> file;
    QList<PlannedCard> plan;
    bool prune;
    QList<SlotHeld> after;
    int added, removed, changed, unplanned;
};

const QDate kYesterday = PlanHarness::kToday.addDays(-1);
const QDate kTomorrow = PlanHarness::kToday.addDays(1);
const QString k40 = QStringLiteral("40");

// Makes gtest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const CompileCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlanCompileTable : public ::testing::TestWithParam<CompileCase> {};

TEST_P(PlanCompileTable, PutsThePlanIntoTheFile)
{
    const CompileCase& c = GetParam();
    PlanHarness plan;
    // Door Front gets serial 1001 and the default slot count.
    plan.door(QStringLiteral("Front"), 1001, c.file);
    QString error;
    // init(false, ...) does not adopt the cards in the file, so a card in the file stays outside
    // the plan unless c.plan lists it.
    ASSERT_TRUE(plan.service().init(false, &error)) << error.toStdString();
    for (const PlannedCard& card : c.plan) {
        PlanService::Grant grant{card.card, {QStringLiteral("Front")}, card.code, QStringLiteral("P"), card.from, card.to};
        ASSERT_TRUE(plan.service().grant(grant, &error)) << error.toStdString();
        // An empty code is made by granting and then revoking with an empty door list, which means
        // every door. The card stays in the plan with no grant at Front.
        if (card.code.isEmpty()) {
            ASSERT_TRUE(plan.service().revoke(card.card, {}, &error)) << error.toStdString();
        }
    }
    const QByteArray before = plan.bytesOf(QStringLiteral("Front"));

    // The dry run comes first so that its filesChange can be compared with what the real run then
    // does to the bytes.
    const auto dry = plan.service().compile(true, c.prune, &error);
    ASSERT_TRUE(dry) << error.toStdString();
    EXPECT_EQ(plan.bytesOf(QStringLiteral("Front")), before) << "a dry run changes no file";
    const auto report = plan.service().compile(false, c.prune, &error);
    ASSERT_TRUE(report) << error.toStdString();

    EXPECT_EQ(plan.slotsOf(QStringLiteral("Front")), c.after);
    ASSERT_EQ(report->doors.size(), 1);
    const DoorCompileResult& r = report->doors[0].result;
    // The four counts are compared as one array, so a failure shows all of them together.
    EXPECT_EQ((std::array{r.added, r.removed, r.changed, int(r.unplanned.size())}),
              (std::array{c.added, c.removed, c.changed, c.unplanned}));
    // The dry run's filesChange must predict whether the real run changed the file.
    EXPECT_EQ(dry->filesChange(), before != plan.bytesOf(QStringLiteral("Front")));
}

// Worked cases: a new card takes the lowest free slot (2, between 1 and 3) and is marked. A
// removed card leaves card 0, no code and a mark. 0a is written as 0A. A card whose last day was
// yesterday is emptied, one starting tomorrow is not added, and one valid only today is added.
// Without prune a card not in the plan is kept and counted as unplanned. With prune such slots are
// emptied, and the freed slot 1 is reused in the same run. An earlier mark stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCompileTable,
    ::testing::Values(
        CompileCase{"KeepsTheSlot", {{3, 100, k40, false}}, {{100, k40, {}, {}}}, false, {{3, 100, k40, false}}, 0, 0, 0, 0},
        CompileCase{"NewCardTakesTheLowestFreeSlot",
                    {{1, 100, k40, false}, {3, 200, k40, false}},
                    {{100, k40, {}, {}}, {200, k40, {}, {}}, {300, "0A", {}, {}}},
                    false,
                    {{1, 100, k40, false}, {2, 300, "0A", true}, {3, 200, k40, false}},
                    1, 0, 0, 0},
        CompileCase{"CardWithoutTheDoorLeavesItsSlotEmpty",
                    {{1, 100, k40, false}, {2, 200, k40, false}},
                    {{100, k40, {}, {}}, {200, "", {}, {}}},
                    false,
                    {{1, 100, k40, false}, {2, 0, "", true}},
                    0, 1, 0, 0},
        CompileCase{"ChangedCodeIsWrittenAgain", {{1, 100, k40, false}}, {{100, "0a", {}, {}}}, false,
                    {{1, 100, "0A", true}}, 0, 0, 1, 0},
        CompileCase{"ExpiredCardIsTakenOut", {{1, 100, k40, false}}, {{100, k40, {}, kYesterday}}, false,
                    {{1, 0, "", true}}, 0, 1, 0, 0},
        CompileCase{"CardNotYetValidStaysOut", {}, {{100, k40, kTomorrow, {}}}, false, {}, 0, 0, 0, 0},
        CompileCase{"ValidityIncludesItsFirstAndLastDay", {}, {{100, k40, PlanHarness::kToday, PlanHarness::kToday}},
                    false, {{1, 100, k40, true}}, 1, 0, 0, 0},
        CompileCase{"CardNotInThePlanIsKept", {{1, 777, k40, false}}, {{100, k40, {}, {}}}, false,
                    {{1, 777, k40, false}, {2, 100, k40, true}}, 1, 0, 0, 1},
        CompileCase{"PruneEmptiesCardsNotInThePlan", {{1, 777, k40, false}, {2, 778, k40, false}},
                    {{100, k40, {}, {}}}, true, {{1, 100, k40, true}, {2, 0, "", true}}, 1, 2, 0, 0},
        CompileCase{"EarlierMarksStay", {{5, 0, "", true}}, {{100, k40, {}, {}}}, false,
                    {{1, 100, k40, true}, {5, 0, "", true}}, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanCompile, ADoorWhoseCardsExceedItsSlotsIsRefusedAndLeftAsItWas)
{
    PlanHarness plan;
    // Front has 3 slots, one held by card 777. Without prune 777 is kept, so cards 100, 101 and
    // 102 would need 4 slots.
    plan.door(QStringLiteral("Front"), 1001, {{1, 777, k40, false}}, 3);
    plan.door(QStringLiteral("Back"), 1002, {});
    plan.door(QStringLiteral("Side"), 1003, {}, 3); // exactly full
    QString error;
    ASSERT_TRUE(plan.service().init(false, &error)) << error.toStdString();
    for (qint64 card : {100, 101, 102})
        ASSERT_TRUE(plan.service().grant({card, {"Front", "Back", "Side"}, {}, {}, {}, {}}, &error))
            << error.toStdString();
    const QByteArray before = plan.bytesOf(QStringLiteral("Front"));

    // One refused door does not make compile return nothing: the report still comes back, with
    // failed() set.
    const auto report = plan.service().compile(false, false, &error);
    ASSERT_TRUE(report) << error.toStdString();
    EXPECT_TRUE(report->failed());
    // The refused door's file is left byte for byte as it was.
    EXPECT_EQ(plan.bytesOf(QStringLiteral("Front")), before);
    const auto front = std::find_if(report->doors.cbegin(), report->doors.cend(),
                                    [](const auto& d) { return d.door == QLatin1String("Front"); });
    ASSERT_NE(front, report->doors.cend());
    EXPECT_TRUE(front->result.refused);
    EXPECT_TRUE(front->result.reason.contains("4 cards for 3 slots")) << front->result.reason.toStdString();
    // The other doors are compiled all the same, a door its cards fill exactly too.
    EXPECT_EQ(plan.slotsOf(QStringLiteral("Back")).size(), 3);
    EXPECT_EQ(plan.slotsOf(QStringLiteral("Side")).size(), 3);
}

// The save replaces the file only while it holds what was loaded: a change
// another program made in between is kept, and the save says so.
TEST(PlanCompile, ADoorFileChangedSinceItWasLoadedIsNotSavedOver)
{
    PlanHarness plan;
    plan.door(QStringLiteral("Front"), 1001, {{1, 100, k40, false}});
    const QString path = plan.path(QStringLiteral("Front.vtd"));
    QString error;
    // Loads Front in windows-1252, the same code page the harness gives the plan.
    auto loaded = loadDoorFile(path, QStringLiteral("windows-1252"), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const DoorFileColumns& c = doorFileColumns();
    // Puts card 200 into the row whose id is 1. Rows whose id cell holds no qint32 are skipped by
    // get_if.
    const auto putCard200InSlot1 = [&c](DoorFile& file) {
        for (vtd::Row& row : file.rows)
            if (std::get_if<qint32>(&row[std::size_t(c.id)]) && std::get<qint32>(row[std::size_t(c.id)]) == 1)
                row[std::size_t(c.cardNoSaved)] = qint32(200);
    };
    putCard200InSlot1(*loaded);

    // Writing Front again changes what is on disk under the copy loaded above.
    plan.door(QStringLiteral("Front"), 1001, {{1, 300, k40, false}}); // another program's save
    const QByteArray theirs = plan.bytesOf(QStringLiteral("Front"));
    // The save finds that the file differs from what was loaded and refuses, leaving the other
    // program's bytes in place.
    const vtd::WriteResult refused = saveDoorFile(*loaded, QStringLiteral("windows-1252"));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(QLatin1String("changed by another program"))) << refused.error.toStdString();
    EXPECT_EQ(plan.bytesOf(QStringLiteral("Front")), theirs);

    // After reloading the current file, the same edit saves: card 200 replaces 300, and the slot
    // is not marked.
    loaded = loadDoorFile(path, QStringLiteral("windows-1252"), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    putCard200InSlot1(*loaded);
    ASSERT_TRUE(saveDoorFile(*loaded, QStringLiteral("windows-1252")).ok);
    EXPECT_EQ(plan.slotsOf(QStringLiteral("Front")), (QList<SlotHeld>{{1, 200, k40, false}}));
}

TEST(PlanCompile, RevokingEverywhereEmptiesTheCardsSlotInEveryDoorAndRecordsIt)
{
    PlanHarness plan;
    plan.door(QStringLiteral("Front"), 1001, {{1, 100, k40, false}, {2, 555, "41", false}});
    plan.door(QStringLiteral("Back"), 1002, {{7, 555, k40, false}});
    QString error;
    // init(true) adopts the cards found in the files, including 555 at Front with code 41 and at
    // Back with code 40.
    ASSERT_TRUE(plan.service().init(true, &error)) << error.toStdString();
    // An empty door list revokes card 555 at every door.
    ASSERT_TRUE(plan.service().revoke(555, {}, &error)) << error.toStdString();
    ASSERT_TRUE(plan.service().compile(false, false, &error)) << error.toStdString();

    EXPECT_EQ(plan.slotsOf(QStringLiteral("Front")), (QList<SlotHeld>{{1, 100, k40, false}, {2, 0, "", true}}));
    EXPECT_EQ(plan.slotsOf(QStringLiteral("Back")), (QList<SlotHeld>{{7, 0, "", true}}));
    const auto history = plan.service().history(555, &error);
    ASSERT_TRUE(history) << error.toStdString();
    QStringList rows;
    // The init entries are skipped. Each remaining entry becomes action, door, before > after,
    // operator. The compile entries name the file and slot, and a revoke has an empty after.
    for (const AuditEntry& e : *history)
        if (e.action != QLatin1String("init"))
            rows << e.action + ' ' + e.door + ' ' + e.before + " > " + e.after + ' ' + e.operatorName;
    // Sorting makes the comparison independent of the order the history returns.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"compile Back (Back.vtd) slot 7: 555 40 > slot 7: empty tester",
                                 "compile Front (Front.vtd) slot 2: 555 41 > slot 2: empty tester",
                                 "revoke Back 40 >  tester", "revoke Front 41 >  tester"}));
}

TEST(PlanCompile, InitFromFilesAdoptsTheCardsAndNamesCardsWithTwoPersons)
{
    PlanHarness plan;
    // Card 100 sits in four files: with code 0A in Front and 40 in Back, and in Side and Hall,
    // which set no code but read as 40 below. Only Side and Hall give a person.
    plan.door(QStringLiteral("Front"), 1001, {{1, 100, "0A", false}, {2, 200, k40, false}});
    plan.door(QStringLiteral("Back"), 1002, {{9, 100, k40, false}});
    ReaderFileBuilder side(1003);
    side.set(3, CardField::CardNoSaved, 100).set(3, CardField::CardHolder, QStringLiteral("Ann"));
    ASSERT_TRUE(side.write(plan.path("Side.vtd")));
    ReaderFileBuilder hall(1004);
    hall.set(1, CardField::CardNoSaved, 100).set(1, CardField::CardHolder, QStringLiteral("Anna"));
    ASSERT_TRUE(hall.write(plan.path("Hall.vtd")));
    QString error;
    // Adopting reports the two different persons as a note instead of failing.
    const auto report = plan.service().init(true, &error);
    ASSERT_TRUE(report) << error.toStdString();
    EXPECT_EQ(report->notes, QStringList{"card 100 has different persons: \"Ann\" in Side; \"Anna\" in Hall"});
    const auto content = plan.service().content(&error);
    ASSERT_TRUE(content);
    // The card line here is the number, the facility/number form, the person Anna, three empty
    // fields, then door=code for each door, sorted by door name.
    EXPECT_EQ(PlanService::cardLine(content->cards.at(100), *content), "100;0/100;Anna;;;;Back=40 Front=0A Hall=40 Side=40");
    // Compiling what the files hold changes none of them.
    const auto dry = plan.service().compile(true, false, &error);
    ASSERT_TRUE(dry);
    EXPECT_FALSE(dry->filesChange());
}

TEST(PlanCompile, ARenamedFileKeepsItsDoorsGrants)
{
    PlanHarness plan;
    plan.door(QStringLiteral("Front"), 1001, {{1, 100, k40, false}});
    QString error;
    ASSERT_TRUE(plan.service().init(true, &error)) << error.toStdString();
    // The file is renamed after init, so the door is now called Entrance.
    ASSERT_TRUE(QFile::rename(plan.path("Front.vtd"), plan.path("Entrance.vtd")));
    ASSERT_TRUE(plan.service().grant({200, {"Entrance"}, {}, {}, {}, {}}, &error)) << error.toStdString();
    ASSERT_TRUE(plan.service().compile(false, false, &error)) << error.toStdString();
    // Card 100, adopted while the file was Front, stays in slot 1 unmarked. The new grant takes
    // slot 2 and is marked.
    EXPECT_EQ(plan.slotsOf(QStringLiteral("Entrance")), (QList<SlotHeld>{{1, 100, k40, false}, {2, 200, k40, true}}));
}

} // namespace
