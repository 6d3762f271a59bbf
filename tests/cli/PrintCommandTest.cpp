/*
 * Checks the print command, which renders a reader data file into a PDF and prints the card and
 * page counts. It can use a given report template and can also write the same lines as CSV text.
 * The fixture builds card files with ReaderFileBuilder. When the pdftotext tool is installed, it
 * reads each PDF back as text, one string per page, to check titles, page numbers and card lines.
 * Bad usage, missing inputs and broken templates exit with 2 and write no PDF.
 */
#include "CliCommandRig.h"

#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "support/ReaderFileBuilder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// CliCommandRig supplies run, path, writeBytes, fileBytes, output and errors to these tests.
class cliPrint : public ::testing::Test, protected CliCommandRig {
protected:
    // A data file of 2000 slots with cards in the first `used` ones.
    void writeCardFile(const QString& name, int used)
    {
        // Serial 98765 and the values set on slot 1 are what the page header must show.
        ReaderFileBuilder file(98765);
        file.set(1, CardField::ASAdr, 17)
            .set(1, CardField::MasterCard, 4444)
            .set(1, CardField::Note, QStringLiteral("Back door"))
            .cards(1, used, 700001);
        // Each used slot gets its own holder text, so a page check can tell which cards a page
        // holds.
        for (int id = 1; id <= used; ++id) {
            file.set(id, CardField::CardHolder, QStringLiteral("Holder%1").arg(id))
                .set(id, CardField::FuncVEK, QStringLiteral("41"));
        }
        ASSERT_TRUE(file.write(path(name)));
    }

    static QString pdftotext() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }

    // The PDF's text, page by page, through pdftotext. A PDF the tool cannot
    // read fails the test; the callers skip when the tool is not installed.
    QStringList pdfPages(const QString& pdf)
    {
        QProcess p;
        p.start(pdftotext(), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const bool ended = p.waitForFinished(60000);
        EXPECT_TRUE(ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            << "pdftotext could not read " << pdf.toStdString() << ": " << p.readAllStandardError().toStdString();
        // pdftotext ends each page with a form feed. The text after the last one is empty and is
        // dropped, so the list has exactly one entry per page.
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
};

} // namespace

TEST_F(cliPrint, TheProgramPrintsTwentyFiveCardsOnOnePage)
{
    writeCardFile("Door.vtd", 25);
    QProcess cli;
    cli.start(QStringLiteral(VEK02_CLI_PROGRAM), {"print", path("Door.vtd"), "--pdf", path("door.pdf")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Run as its own process, the program prints the counts on standard output.
    EXPECT_EQ(cli.readAllStandardOutput(), "Cards=25\nPages=1\n");

    // The skip comes only after the counts are checked, so the command is still tested where the
    // tool is missing.
    if (pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList pages = pdfPages(path("door.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const char* text : {"VEK DATA FILE", "Door.vtd", "98765", "4444", "17", "Back door", "Page 1 of 1"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    for (int id = 1; id <= 25; ++id)
        EXPECT_TRUE(page.contains(QStringLiteral("Holder%1").arg(id))) << id;
    EXPECT_FALSE(page.contains(QStringLiteral("Holder26")));
    // Counting 7000 expects one hit per card number given from 700001 on: 25 cards give 25 hits,
    // and no other text on the page may hold those digits.
    EXPECT_EQ(page.count(QStringLiteral("7000")), 25);
}

TEST_F(cliPrint, TwoThousandCardsGiveAsManyPagesAsTheirLinesNeedEachWithTitleAndPageNumber)
{
    writeCardFile("Full.vtd", 2000);
    ASSERT_EQ(run({"print", path("Full.vtd"), "--pdf", path("full.pdf")}), 0) << errors.toStdString();
    // The first page holds 43 card lines and each further page holds 51. Adding 50 rounds the
    // division up: 1 + (1957 + 50) / 51 = 1 + 39 = 40 pages.
    const int expectedPages = 1 + (2000 - 43 + 50) / 51;
    EXPECT_EQ(output, QStringLiteral("Cards=2000\nPages=%1\n").arg(expectedPages));
    if (pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList pages = pdfPages(path("full.pdf"));
    ASSERT_EQ(pages.size(), expectedPages);
    for (int n = 0; n < expectedPages; ++n) {
        EXPECT_TRUE(pages[n].contains("VEK DATA FILE")) << n;
        EXPECT_TRUE(pages[n].contains(QStringLiteral("Page %1 of %2").arg(n + 1).arg(expectedPages))) << n;
    }
    // The last card has to land on the last page.
    EXPECT_TRUE(pages.last().contains("Holder2000"));
}

TEST_F(cliPrint, AnEmptyFilePrintsOneLineAndATemplateCanBeGiven)
{
    writeCardFile("Empty.vtd", 0);
    // A minimal template with one data band that prints the word Slot and the ID of each row.
    writeBytes("Mine.fr3", "<Report><Band type=\"MasterData\" height=\"5\" dataset=\"frxDBCards\">"
                           "<Text width=\"50\" height=\"5\">Slot [frxDBCards.ID]</Text></Band></Report>");
    ASSERT_EQ(run({"print", path("Empty.vtd"), "--pdf", path("e.pdf"), "--template", path("Mine.fr3"), "--csv",
                   path("e.csv")}),
              0)
        << errors.toStdString();
    // With no cards one line is still printed, and the CSV holds that line's text, Slot 1.
    EXPECT_EQ(output, "Cards=1\nPages=1\n");
    EXPECT_EQ(fileBytes("e.csv"), "Slot 1\r\n");
}

TEST_F(cliPrint, BadUsageMissingFilesAndBrokenTemplatesExitWithTwo)
{
    writeCardFile("Door.vtd", 1);
    // This template names the field Nope, which the card data lacks.
    writeBytes("Broken.fr3", "<Report><Band type=\"MasterData\" dataset=\"frxDBCards\"><Text>[frxDBCards.Nope]</Text>"
                             "</Band></Report>");
    // The cases are no --pdf, no data file, a missing data file, a missing template, a broken
    // template and an output folder that does not exist.
    const QStringList cases[] = {
        {"print", path("Door.vtd")},
        {"print", "--pdf", path("x.pdf")},
        {"print", path("missing.vtd"), "--pdf", path("x.pdf")},
        {"print", path("Door.vtd"), "--pdf", path("x.pdf"), "--template", path("none.fr3")},
        {"print", path("Door.vtd"), "--pdf", path("x.pdf"), "--template", path("Broken.fr3")},
        {"print", path("Door.vtd"), "--pdf", path("no-such-folder/x.pdf")},
    };
    for (const QStringList& args : cases) {
        EXPECT_EQ(run(args), 2) << args.join(' ').toStdString();
        EXPECT_FALSE(errors.isEmpty()) << args.join(' ').toStdString();
    }
    // No failing case leaves a PDF file behind.
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
}
