/*
 * Checks the pure planning step for appending a simple card list. prescanAppend looks for an
 * export-style heading and for the first card the table already holds, and the question texts are
 * built from its result. planAppend turns the lines into planned cards, log errors and a report.
 * The report's counts must add up to the number of lines read.
 */
#include "support/QtPrinters.h"
#include "exchange/SimpleAppend.h"

#include <gtest/gtest.h>

TEST(exchangeAppend, PrescanNotesTheExportHeadingAndTheFirstDuplicateOnly)
{
    const QSet<QString> existing{"123", "456"};
    // A heading row is recognised here. In that layout 123 is not in the first field, so it is not
    // taken as a duplicate. A firstDuplicateLine of 0 means no duplicate was found.
    AppendPrescan found = prescanAppend({"VEKSerial;1", "", "ID;CardNoSaved;CardHolder;FuncVEK", "1;123;A;40"}, existing);
    EXPECT_TRUE(found.exportFormat);
    EXPECT_EQ(found.firstDuplicateLine, 0); // field 1 of an export line is the slot ID

    // 456 on the second line is the first duplicate, counted from 1. The scan stops there, so
    // neither 123 nor the heading after it is seen.
    found = prescanAppend({"999", "456;Bob", "123", "ID;CardNoSaved;CardHolder;FuncVEK"}, existing);
    EXPECT_FALSE(found.exportFormat); // after the first duplicate the scan has ended
    EXPECT_EQ(found.firstDuplicate, QString("456"));
    EXPECT_EQ(found.firstDuplicateLine, 2);

    // A leading zero makes a different text, so no duplicate is found even though 123 is in the
    // set.
    found = prescanAppend({"0123"}, existing); // texts are compared
    EXPECT_EQ(found.firstDuplicateLine, 0);

    // The row in the question is the 1-based line of the duplicate, here the second line.
    EXPECT_EQ(appendDuplicateQuestion("list.txt", prescanAppend({"1", "456"}, existing)),
              QString("Duplicate card 456 found in file list.txt on row: 2\r\n"
                      "Do you want to import file anyway?\r\n"
                      "NOTE: duplicate card(s) will not be imported!"));
    EXPECT_EQ(appendExportFormatQuestion("x.csv"),
              QString("Format found in file x.csv is as it was exported with VEK02?\r\n"
                      "Do you want to import file anyway?\r\n"
                      "NOTE: possible wrong format, use \"Import As\"!"));
    EXPECT_EQ(appendDuplicateTotalMessage(3), QString("Total 3 duplicate cards found and not imported!"));
}

TEST(exchangeAppend, PlanTakesTheThreeLayoutsInFileOrder)
{
    // The third argument caps how many cards are planned. A cap of 10 leaves room for all six
    // lines, so the second 111 is planned again.
    const AppendPlan plan = planAppend({"111", "222;Key_9", "333;;41", "444;Eve;81", "0123", "111"}, {"123"}, 10);
    ASSERT_EQ(plan.cards.size(), 6u);
    EXPECT_EQ(plan.cards[0].cardNo, 111);
    EXPECT_EQ(plan.cards[0].holder, std::nullopt);
    EXPECT_EQ(plan.cards[0].funcCode, std::nullopt);
    EXPECT_EQ(plan.cards[1].holder, QString("Key_9"));
    EXPECT_EQ(plan.cards[2].holder, std::nullopt); // an empty person keeps the slot's one
    EXPECT_EQ(plan.cards[2].funcCode, QString("41"));
    EXPECT_EQ(plan.cards[3].funcCode, std::nullopt);
    EXPECT_EQ(plan.cards[4].cardNo, 123); // 0123 is not the table's 123
    EXPECT_EQ(plan.cards[5].cardNo, 111); // twice in the file: added twice
    // Only the code 81 on the fourth line is rejected. That card is still taken, with no code.
    EXPECT_EQ(plan.log, QStringList{"> ERROR: wrong value for card function on line: 4"});
    EXPECT_EQ(plan.report.taken, 6);
    EXPECT_TRUE(plan.report.accountsForEveryLine());
}

TEST(exchangeAppend, DuplicatesInvalidLinesAndAFullTableAreCounted)
{
    const QStringList lines = {"ID;CardNoSaved;CardHolder;FuncVEK", "", "Alice", "500", "16777215", "0",
                               "501;x", "502", "503", "504"};
    // Trace of the ten lines with a cap of 2. The heading and the empty line have no card (2).
    // Alice, 16777215 and 0 are invalid (3). 500 is a duplicate (1). 501 and 502 are taken (2).
    // 503 and 504 find no room (2). The sum is 2+3+1+2+2 = 10.
    const AppendPlan plan = planAppend(lines, {"500"}, 2);
    ASSERT_EQ(plan.cards.size(), 2u);
    EXPECT_EQ(plan.cards[0].cardNo, 501);
    EXPECT_EQ(plan.cards[1].cardNo, 502);
    EXPECT_EQ(plan.report.linesRead, 10);
    EXPECT_EQ(plan.report.withoutCard, 2);
    EXPECT_EQ(plan.report.duplicates, 1);
    EXPECT_EQ(plan.report.invalid, 3);
    EXPECT_EQ(plan.report.notAdded, 2);
    EXPECT_TRUE(plan.report.accountsForEveryLine());
    EXPECT_EQ(plan.log, (QStringList{"> ERROR: line 3 cannot be read and is skipped.",
                                     "> ERROR: wrong value for card number on line: 5",
                                     "> ERROR: wrong value for card number on line: 6"}));
    EXPECT_EQ(plan.report.logLine(),
              QString("> Import report: 10 lines read, 2 taken, 1 skipped as duplicates, 3 skipped as invalid, "
                      "2 without a card (empty or heading), 2 not added (table full); 0 slots changed."));
}
