// vtd find and readers --find: what the command line adds to the search
// (which rows the search finds is checked against the window in
// tests/app/MainWindowSearchTest.cpp).
#include "CliRun.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "support/QtPrinters.h"
#include "support/ReaderFileBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Writes two reader files, Door.vtd with serial 1 and door2.vtd with serial 2, whose names differ
// in letter case. Each has a holder in slot 40.
class FindCommandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& [name, serial, holder] : {std::tuple{"Door.vtd", 1, "Ann"}, std::tuple{"door2.vtd", 2, "Bob"}}) {
            ASSERT_TRUE(
                ReaderFileBuilder(serial).set(40, CardField::CardHolder, QString(holder)).write(dir.filePath(name)));
        }
    }

    // Runs the command line through runCli and keeps its standard output and error for the
    // assertions that follow.
    int run(const QStringList& args)
    {
        const CliRun ran = runCli(args);
        output = ran.out;
        errors = ran.err;
        return ran.exit;
    }

    QTemporaryDir dir;
    QString output, errors;
};

TEST_F(FindCommandFixture, VtdFindPrintsTheIdOrNothingWithExitOne)
{
    const QString file = dir.filePath("Door.vtd");
    // The field name must match exactly, but the searched value ignores letter case: aNN finds
    // Ann.
    EXPECT_EQ(run({"vtd", "find", file, "--field", "Person", "aNN"}), 0) << errors.toStdString();
    EXPECT_EQ(output, "40\n");
    // From the found row on, the only match is left and found again through the wrap.
    EXPECT_EQ(run({"vtd", "find", file, "--field", "Person", "--from", "40", "ann"}), 0);
    EXPECT_EQ(output, "40\n");
    // No match gives exit 1 with nothing printed on either stream.
    EXPECT_EQ(run({"vtd", "find", file, "--field", "Person", "Zed"}), 1);
    EXPECT_EQ(output, "");
    EXPECT_EQ(errors, "");
}

TEST_F(FindCommandFixture, ReadersFindIgnoresLetterCaseOfFileNames)
{
    // The value matches the file name whatever its case, so DOOR2 finds door2.vtd.
    EXPECT_EQ(run({"readers", "--folder", dir.path(), "--find", "File name (*.vtd)", "DOOR2"}), 0)
        << errors.toStdString();
    EXPECT_EQ(output, "door2.vtd\n");
    // The row named by --from is passed over, so the next match for door is Door.vtd.
    EXPECT_EQ(run({"readers", "--folder", dir.path(), "--find", "File name (*.vtd)", "--from", "door2.vtd", "door"}),
              0);
    EXPECT_EQ(output, "Door.vtd\n");
    // No reader's serial matches 7.
    EXPECT_EQ(run({"readers", "--folder", dir.path(), "--find", "VEK serial", "7"}), 1);
    EXPECT_EQ(output, "");
}

TEST_F(FindCommandFixture, WithoutFromTheFirstRowIsSearchedToo)
{
    // No row is current on the command line: the search starts on the first
    // row and does not skip it.
    EXPECT_EQ(run({"readers", "--folder", dir.path(), "--find", "VEK serial", "1"}), 0) << errors.toStdString();
    EXPECT_EQ(output, "Door.vtd\n");
    QTemporaryDir other;
    const QString file = other.filePath("First.vtd");
    ReaderFileBuilder builder(3);
    // Zoe goes into slot 1, the first row. Its ID is read back from the table rather than assumed.
    const Table& cards = builder.set(1, CardField::CardHolder, QStringLiteral("Zoe")).table();
    ASSERT_TRUE(builder.write(file));
    const QString firstId = toText(cards.storedValue(0, cards.fieldIndex(CardField::ID)));
    EXPECT_EQ(run({"vtd", "find", file, "--field", "Person", "zoe"}), 0) << errors.toStdString();
    EXPECT_EQ(output, firstId + "\n");
}

TEST_F(FindCommandFixture, BadArgumentsAreUsageErrors)
{
    const QString file = dir.filePath("Door.vtd");
    struct Case {
        QStringList args;
        const char* message;
    };
    // Each case must exit with 2, print nothing and give an error containing its text. The cases
    // are a missing --field, a field name in the wrong case, a --from row that does not exist, a
    // missing file, a card field given to readers, a missing value, an extra argument and an
    // unknown reader file in --from.
    const Case cases[] = {
        {{"vtd", "find", file, "Ann"}, "--field is missing"},
        {{"vtd", "find", file, "--field", "person", "Ann"}, "unknown field \"person\"; one of \"ID\", \"Card saved\""},
        {{"vtd", "find", file, "--field", "Person", "--from", "4001", "Ann"}, "no card row with ID 4001"},
        {{"vtd", "find", dir.filePath("none.vtd"), "--field", "Person", "Ann"}, "none.vtd"},
        {{"readers", "--folder", dir.path(), "--find", "Person", "Ann"}, "unknown field \"Person\""},
        {{"readers", "--folder", dir.path(), "--find", "Note"}, "missing argument"},
        {{"readers", "--folder", dir.path(), "Door"}, "too many arguments"},
        {{"readers", "--folder", dir.path(), "--find", "Note", "--from", "x.vtd", "a"}, "no reader row with the file x.vtd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(output, "");
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
    }
}
} // namespace
