/*
 * Checks the vtd subcommands on reader data files. new creates an empty file of 2000 slots, info
 * prints its header values, dump prints one line per slot, and diff lists the slot changes between
 * two files. Most runs go through CliCommandRig. One test starts the program as its own process to
 * see that the command's exit code becomes the program's. Bad usage and missing or malformed files
 * exit with 2 and print nothing on standard output. diff exits with 3 when it finds differences.
 */
#include "CliCommandRig.h"

#include "data/CardTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "support/ReaderFileBuilder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class cliVtd : public ::testing::Test, protected CliCommandRig {};
} // namespace

TEST_F(cliVtd, NewWritesTheCreateFileImageAndInfoReadsItBack)
{
    // A new file has a fixed size and starts with fixed header bytes.
    ASSERT_EQ(run({"vtd", "new", path("Door1.vtd"), "--serial", "4321"}), 0) << errors.toStdString();
    const QByteArray image = fileBytes("Door1.vtd");
    EXPECT_EQ(image.size(), 200503);
    EXPECT_EQ(image.left(10), QByteArray::fromHex("03001800020049440300"));

    ASSERT_EQ(run({"vtd", "info", path("Door1.vtd")}), 0) << errors.toStdString();
    // A new file has 24 columns and 2000 rows. Besides the serial, RelayT is 6 and the other
    // values are 0 or empty.
    EXPECT_EQ(output, "Version=3\nColumns=24\nRows=2000\n"
                      "VEKSerial=4321\nASAdr=0\nRelayT=6\nREX=0\nNote=\nVersion=\n"
                      "IsParamChanged=0\nFuncVEK_RcvOpenDoor=0\n"
                      "FreeProt1=\nFreeProt2=\nFreeProt3=\nFreeProt4=\nMasterCard=\n"
                      "DevMode=0\nDevMode_MSB=0\nIsStandalone=0\n");
    EXPECT_TRUE(errors.isEmpty());

    ASSERT_EQ(run({"vtd", "dump", path("Door1.vtd")}), 0);
    const QStringList lines = output.split('\n');
    // 2000 lines, each an ID followed by five empty columns.
    ASSERT_EQ(lines.size(), 2001); // and the empty text after the last newline
    EXPECT_EQ(lines[0], "1;;;;;");
    EXPECT_EQ(lines[1999], "2000;;;;;");
}

TEST_F(cliVtd, NewWithoutSerialAndNeverOverAnExistingFileUnlessForced)
{
    ASSERT_EQ(run({"vtd", "new", path("a.vtd")}), 0);
    ASSERT_EQ(run({"vtd", "info", path("a.vtd")}), 0);
    // Without --serial the serial is 0.
    EXPECT_TRUE(output.contains("\nVEKSerial=0\n"));

    writeBytes("a.vtd", "keep");
    // An existing file is kept unless --force is given, even when it is no data file.
    EXPECT_EQ(run({"vtd", "new", path("a.vtd"), "--serial", "7"}), 2);
    EXPECT_TRUE(errors.contains("exists"));
    EXPECT_EQ(fileBytes("a.vtd"), "keep");
    EXPECT_EQ(run({"vtd", "new", path("a.vtd"), "--serial", "7", "--force"}), 0);
    EXPECT_EQ(fileBytes("a.vtd").size(), 200503);

    // The same name in other letters is the same reader's file: no second file.
    writeBytes("a.vtd", "keep");
    // The name check ignores letter case, so A.VTD is refused while a.vtd exists. With --force the
    // existing a.vtd is overwritten, and no second file appears.
    EXPECT_EQ(run({"vtd", "new", path("A.VTD"), "--serial", "7"}), 2);
    EXPECT_TRUE(errors.contains("exists as a.vtd")) << errors.toStdString();
    EXPECT_EQ(run({"vtd", "new", path("A.vtd"), "--serial", "7", "--force"}), 0);
    EXPECT_EQ(QDir(path(".")).entryList({"*.vtd", "*.VTD"}, QDir::Files), QStringList{"a.vtd"});
    EXPECT_EQ(fileBytes("a.vtd").size(), 200503);

    // A name of dots before ".vtd" is never a reader's file.
    for (const char* dots : {"..vtd", "...VTD"}) {
        // Names made only of dots before the extension are refused and never created.
        EXPECT_EQ(run({"vtd", "new", path(dots)}), 2) << dots;
        EXPECT_TRUE(errors.contains("not a reader file")) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(path(dots))) << dots;
    }
}

TEST_F(cliVtd, DumpPrintsTheSlotColumns)
{
    auto cards = makeCardTable();
    // Three rows: an empty holder, a row with every printed column set, and a row with only
    // IsCardChanged false.
    cards->appendRecord({{CardField::ID, 1}, {CardField::CardHolder, QString("")}});
    cards->appendRecord({{CardField::ID, 2},
                         {CardField::CardNoRead, 55},
                         {CardField::CardHolder, QString::fromUtf8("J\u00f6rg; \\ A\r\nB")},
                         {CardField::CardNoSaved, 1234},
                         {CardField::FuncVEK, QString("4A")},
                         {CardField::IsCardChanged, true}});
    cards->appendRecord({{CardField::ID, 3}, {CardField::IsCardChanged, false}});
    ASSERT_TRUE(saveTable(*cards, path("d.vtd")).ok);

    ASSERT_EQ(run({"vtd", "dump", path("d.vtd")}), 0) << errors.toStdString();
    // The columns are ID, CardNoRead, CardHolder, CardNoSaved, FuncVEK and IsCardChanged. In the
    // text, semicolon, backslash, CR and LF are escaped with a backslash. A false flag prints 0,
    // while an unset one prints nothing.
    EXPECT_EQ(output, QString::fromUtf8("1;;;;;\n"
                                        "2;55;J\u00f6rg\\; \\\\ A\\r\\nB;1234;4A;1\n"
                                        "3;;;;;0\n"));
}

TEST_F(cliVtd, MissingMalformedFilesAndBadUsageExitWithTwo)
{
    ASSERT_EQ(run({"vtd", "new", path("good.vtd")}), 0);
    // A good file cut short.
    writeBytes("cut.vtd", fileBytes("good.vtd").left(466 + 137 + 50));
    writeBytes("garbage.vtd", "not a data file at all");
    writeBytes("empty.vtd", "");

    // The cases are missing, truncated, garbage and empty files, a folder, an unknown code page,
    // wrong argument counts, an unknown option, a serial that is no non-negative number, a missing
    // output folder, and unknown or absent commands.
    const QStringList cases[] = {
        {"vtd", "info", path("missing.vtd")},
        {"vtd", "dump", path("missing.vtd")},
        {"vtd", "info", path("cut.vtd")},
        {"vtd", "dump", path("cut.vtd")},
        {"vtd", "info", path("garbage.vtd")},
        {"vtd", "dump", path("empty.vtd")},
        {"vtd", "info", dir.path()},
        {"vtd", "info", path("good.vtd"), "--code-page", "no-such-code-page"},
        {"vtd", "info"},
        {"vtd", "dump", path("good.vtd"), path("good.vtd")},
        {"vtd", "info", path("good.vtd"), "--bogus"},
        {"vtd", "new", path("x.vtd"), "--serial", "12ab"},
        {"vtd", "new", path("x.vtd"), "--serial", "-5"},
        {"vtd", "new", path("no-such-folder/x.vtd")},
        {"vtd"},
        {"vtd", "frobnicate"},
        {},
    };
    for (const QStringList& args : cases) {
        EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(errors.isEmpty()) << args.join(' ').toStdString();
        EXPECT_TRUE(output.isEmpty()) << args.join(' ').toStdString();
    }
    // Neither a bad serial nor a missing folder leaves x.vtd behind.
    EXPECT_FALSE(QFile::exists(path("x.vtd")));
}

TEST_F(cliVtd, TheProgramReturnsTheCommandsExitCode)
{
    // The program is started as its own process, so the checks see its real exit code and streams.
    const QString program = QStringLiteral(VEK02_CLI_PROGRAM);
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    QProcess cli;
    cli.start(program, {"vtd", "new", path("p.vtd"), "--serial", "9"});
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.exitCode(), 0);
    cli.start(program, {"vtd", "info", path("p.vtd")});
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_TRUE(cli.readAllStandardOutput().contains("\nVEKSerial=9\n"));
    cli.start(program, {"vtd", "dump", path("missing.vtd")});
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(cli.readAllStandardError().contains("missing.vtd"));
}

TEST_F(cliVtd, DiffPrintsWhatTurnsTheFirstFileIntoTheSecond)
{
    // The old file has cards 100, 101 and 102 in slots 1 to 3 and card 500 in slot 5.
    ReaderFileBuilder archived(74565);
    archived.cards(1, 3, 100).set(5, CardField::CardNoSaved, 500);
    ASSERT_TRUE(archived.write(path("old.vtd")));
    ReaderFileBuilder current(74565);
    current.cards(1, 3, 100)
        .set(1, CardField::FuncVEK, QStringLiteral("41")) // the default 40 before
        .set(2, CardField::CardNoSaved, 0)                // 0 is no card
        .set(3, CardField::CardNoSaved, 333)
        .set(4, CardField::CardNoSaved, 400)
        .set(5, CardField::CardNoSaved, 500)
        .set(5, CardField::CardHolder, QStringLiteral("Ann")); // a person is no reader content
    ASSERT_TRUE(current.write(path("new.vtd")));

    // Exit 3 means the files differ. Each line gives the slot ID, the old card, the new card and
    // the kind of change.
    EXPECT_EQ(run({"vtd", "diff", path("old.vtd"), path("new.vtd")}), 3) << errors.toStdString();
    // Slot 5 keeps card 500 and is not listed, though its holder changed.
    EXPECT_EQ(output, "1;100;100;function\n2;101;;remove\n3;102;333;change\n4;;400;add\n");
    EXPECT_EQ(run({"vtd", "diff", path("new.vtd"), path("new.vtd")}), 0);
    EXPECT_TRUE(output.isEmpty());

    writeBytes("broken.vtd", "not a data file");
    // A broken second file, or no second path at all, gives exit 2.
    EXPECT_EQ(run({"vtd", "diff", path("old.vtd"), path("broken.vtd")}), 2);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_EQ(run({"vtd", "diff", path("old.vtd")}), 2);
}
