/*
 * Tests the card list report from start to finish. CardListRig supplies a card table and one
 * reader row, CardListReport::prepare lays out the template's bands into pages as a
 * PreparedReport, and the CSV, text, image and PDF outputs are all made from that prepared report.
 * takeLastCardId limits how many card lines print, and loadTemplate or holdTemplate replaces the
 * template that prepare uses. The helpers pick bands by kind and objects by their printed text, so
 * each test can look into the laid-out pages.
 */
#include "CardListRig.h"

#include "data/FuncCode.h"
#include "data/LastCardId.h"
#include "report/CardListReport.h"
#include "report/CardListTemplate.h"
#include "report/ReportExport.h"
#include "report/ReportPainter.h"
#include "report/ReportTemplateXml.h"
#include "support/QtPrinters.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// A fixed moment keeps the footer's date and time stamp predictable.
const QDateTime kNow(QDate(2026, 3, 4), QTime(13, 45));

// On failure the error is reported through EXPECT_TRUE and an empty PreparedReport comes back, so
// the caller's own checks fail instead of dereferencing an empty result.
PreparedReport prepared(const CardListReport& cardList, const CardListRig& rig)
{
    QString error;
    auto report = cardList.prepare(*rig.cards, *rig.readers, 0, kNow, &error);
    EXPECT_TRUE(report) << error.toStdString();
    return report ? *report : PreparedReport{};
}

// The pointers point into report.bands, so they stay valid only as long as that report lives.
std::vector<const PlacedBand*> bandsOf(const PreparedReport& report, BandKind kind)
{
    std::vector<const PlacedBand*> out;
    for (const PlacedBand& b : report.bands)
        if (b.kind == kind)
            out.push_back(&b);
    return out;
}

// Returns the first object whose printed text matches exactly, or nullptr, so EXPECT_TRUE on the
// result checks that the text was printed somewhere in the band.
const PlacedObject* objectWithText(const PlacedBand& band, const QString& text)
{
    for (const PlacedObject& o : band.objects)
        if (o.text == text)
            return &o;
    return nullptr;
}

} // namespace

TEST(cardListReport, TheLastCardIdSetsTheLinesZeroCountingAsOneAndOtherTextKeepingTheNumber)
{
    CardListRig rig;
    CardListReport cardList;
    // A negative count before any id has been taken means every row prints.
    EXPECT_LT(cardList.lineCount(), 0); // every row before the first print
    // "0" counts as one line, so the prepared report holds a single card line.
    cardList.takeLastCardId("0");
    EXPECT_EQ(cardList.lineCount(), 1);
    EXPECT_EQ(bandsOf(prepared(cardList, rig), BandKind::MasterData).size(), 1u);
    cardList.takeLastCardId("25");
    EXPECT_EQ(cardList.lineCount(), 25);
    // Text that is not a plain non-negative number keeps the previous count of 25.
    for (const char* other : {"?", "", "2x", "-3"}) {
        cardList.takeLastCardId(other);
        EXPECT_EQ(cardList.lineCount(), 25) << other;
    }
}

TEST(cardListReport, TwentyFiveCardsFitOnePageWithTheReadersValues)
{
    CardListRig rig;
    // Slot 7 gets card number 0, which means no card. Odd ids get function "41" and even ids get
    // "02".
    for (int id = 1; id <= 25; ++id)
        rig.setCard(id, id == 7 ? 0 : 100000 + id, QStringLiteral("Person %1").arg(id), id % 2 ? "41" : "02");
    // Card 3 is set again, now marked as changed, which is what turns its first two cells red
    // below.
    rig.setCard(3, 100003, "Changed", "41", true);
    CardListReport cardList;
    // The id derived from the filled cards limits the report to the 25 lines checked below.
    cardList.takeLastCardId(updateLastSavedCardId(*rig.cards));
    const PreparedReport report = prepared(cardList, rig);

    EXPECT_EQ(report.pageCount, 1);
    const auto lines = bandsOf(report, BandKind::MasterData);
    ASSERT_EQ(lines.size(), 25u);
    const auto header = bandsOf(report, BandKind::DataHeader);
    ASSERT_EQ(header.size(), 1u);
    // Each value from the reader row and the carrier, and each field label, must appear somewhere
    // in the single data header.
    for (const char* text : {"Door 1.vtd", "4321", "1.0.3", "12", "Main entrance", "Vtd file name:", "Card number:"})
        EXPECT_TRUE(objectWithText(*header[0], text)) << text;
    // Master card 0 prints empty: the value next to "Master card:".
    EXPECT_EQ(header[0]->objects.at(7).text, "");

    // Slot 7 has no card: its card number is empty, its ID printed.
    EXPECT_EQ(bandTexts(*lines[6]), QStringList({"7", "", "Person 7", "X", funcNoText(1)}));
    // Slot 2 has function "02", so its check-box column is empty where the "41" slots show "X",
    // and its last cell is funcNoText(2).
    EXPECT_EQ(bandTexts(*lines[1]), QStringList({"2", "100002", "Person 2", "", funcNoText(2)}));
    // A changed card: ID and card number in red, the rest black.
    EXPECT_EQ(lines[2]->objects[0].object.color, QColor(Qt::red));
    EXPECT_EQ(lines[2]->objects[1].object.color, QColor(Qt::red));
    EXPECT_EQ(lines[2]->objects[2].object.color, QColor(Qt::black));
    EXPECT_EQ(lines[3]->objects[0].object.color, QColor(Qt::black));
    // Lines follow each other 5 mm apart below the 14 mm title and 38 mm header.
    EXPECT_EQ(lines[0]->rect, QRectF(10, 10 + 14 + 38, 190, 5));
    EXPECT_EQ(lines[24]->rect.top(), 10 + 14 + 38 + 24 * 5);

    const auto footer = bandsOf(report, BandKind::PageFooter);
    ASSERT_EQ(footer.size(), 1u);
    // The footer rests on the bottom margin: the 297 mm page minus 10 mm.
    EXPECT_EQ(footer[0]->rect.bottom(), 297 - 10);
    EXPECT_TRUE(objectWithText(*footer[0], "Page 1 of 1"));
    // The stamp uses the short formats of the current QLocale, so it matches whatever locale runs
    // the test.
    const QString stamp = QStringLiteral("Date: %1, Time: %2")
                              .arg(QLocale().toString(kNow.date(), QLocale::ShortFormat),
                                   QLocale().toString(kNow.time(), QLocale::ShortFormat));
    EXPECT_TRUE(objectWithText(*footer[0], stamp)) << stamp.toStdString();
}

TEST(cardListReport, ALongListGivesEveryPageTheTitleAndItsPageNumberOfTheTotal)
{
    CardListRig rig;
    CardListReport cardList;
    cardList.takeLastCardId("2000");
    const PreparedReport report = prepared(cardList, rig);
    // 277 mm of body: 43 lines under the data header, then 51 a page.
    const int expectedPages = 1 + (2000 - 43 + 50) / 51;
    EXPECT_EQ(report.pageCount, expectedPages);
    // The data header prints once, while each page gets its own page header and footer.
    EXPECT_EQ(bandsOf(report, BandKind::MasterData).size(), 2000u);
    EXPECT_EQ(bandsOf(report, BandKind::DataHeader).size(), 1u);
    const auto headers = bandsOf(report, BandKind::PageHeader);
    const auto footers = bandsOf(report, BandKind::PageFooter);
    ASSERT_EQ(int(headers.size()), expectedPages);
    ASSERT_EQ(int(footers.size()), expectedPages);
    for (int page = 0; page < expectedPages; ++page) {
        EXPECT_EQ(headers[page]->page, page);
        EXPECT_TRUE(objectWithText(*headers[page], "VEK DATA FILE"));
        EXPECT_TRUE(objectWithText(*footers[page], QStringLiteral("Page %1 of %2").arg(page + 1).arg(expectedPages)));
        // The tiny tolerance absorbs floating-point error in band positions summed down the page.
        for (const PlacedBand* band : report.bandsOnPage(page))
            EXPECT_LE(band->rect.bottom(), 297 - 10 + 1e-9);
    }
    // The last line is id 2000, so no slot was lost at a page break.
    EXPECT_EQ(bandsOf(report, BandKind::MasterData).back()->objects[0].text, "2000");
}

TEST(cardListReport, LinesFollowTheTablesCurrentOrderAndHeadersReadTheCarrierRow)
{
    // The filter keeps only ids 29 and 30, so two lines print and slot 30's card number 555 is in
    // the second. The data header still reads "4321" from the carrier values, which sit in the
    // first row that the filter hides.
    CardListRig rig(30);
    rig.setCard(30, 555);
    rig.cards->setFilter([](const Table& t, int row) {
        return toInt(t.storedValue(row, t.fieldIndex(CardField::ID))) >= 29;
    });
    rig.cards->setFiltered(true);
    CardListReport cardList;
    const PreparedReport report = prepared(cardList, rig);
    const auto lines = bandsOf(report, BandKind::MasterData);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->objects[1].text, "555");
    EXPECT_TRUE(objectWithText(*bandsOf(report, BandKind::DataHeader)[0], "4321"));
}

TEST(cardListReport, ATemplateFileReplacesTheHeldOneAndABrokenFileKeepsIt)
{
    QTemporaryDir dir;
    ReportTemplate mine = cardListTemplate();
    // The page header's title becomes a field reference, so the printed "DOOR Door 1.vtd" proves
    // that the loaded file's template is in use.
    mine.bands[0].objects[1].text = QStringLiteral("DOOR [frxDBVEKReaders.VtdFileN]");
    QString error;
    ASSERT_TRUE(saveTemplateFile(mine, dir.filePath("Mine.fr3"), &error));
    CardListRig rig;
    CardListReport cardList;
    ASSERT_TRUE(cardList.loadTemplate(dir.filePath("Mine.fr3"), &error)) << error.toStdString();
    EXPECT_TRUE(objectWithText(*bandsOf(prepared(cardList, rig), BandKind::PageHeader)[0], "DOOR Door 1.vtd"));

    // A file that is missing fails to load, and the template held before stays in use.
    EXPECT_FALSE(cardList.loadTemplate(dir.filePath("gone.fr3"), &error));
    EXPECT_TRUE(objectWithText(*bandsOf(prepared(cardList, rig), BandKind::PageHeader)[0], "DOOR Door 1.vtd"));
}

TEST(cardListReport, AReferenceToAnUnknownSourceOrFieldIsReported)
{
    CardListRig rig;
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[frxDBCards.NoSuchField]", "Unknown field \"NoSuchField\""},
        {"[frxOther.ID]", "Unknown data source \"frxOther\""},
        {"[frxDBCards]", "Unknown field \"\""},
    };
    for (const auto& c : cases) {
        // Each case puts one bad reference into a template otherwise left intact. prepare then
        // refuses, and the error names the unknown source, or the field; a reference with no field
        // part names the empty field.
        ReportTemplate tpl = cardListTemplate();
        tpl.bands[2].objects[2].text = QString::fromLatin1(c.text);
        CardListReport cardList;
        cardList.holdTemplate(tpl);
        QString error;
        EXPECT_FALSE(cardList.prepare(*rig.cards, *rig.readers, 0, kNow, &error)) << c.text;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

TEST(cardListReport, CsvAndTextExportsHoldOneLinePerCard)
{
    CardListRig rig;
    // The holder names contain a semicolon and quotes, which are the CSV's separator and quote
    // character.
    rig.setCard(1, 77, "Smith; John");
    rig.setCard(2, 78, "Say \"hi\"");
    CardListReport cardList;
    cardList.takeLastCardId("2");
    const PreparedReport report = prepared(cardList, rig);
    // Lines end with CRLF, so splitting leaves an empty string after the last line end.
    const QStringList csv = QString::fromUtf8(exportCsv(report)).split("\r\n");
    ASSERT_EQ(csv.size(), 4); // data header, two cards, empty after the last line end
    // A field that contains the separator is quoted, and any quotes inside it are doubled.
    EXPECT_EQ(csv[1], QStringLiteral("1;77;\"Smith; John\";X;%1").arg(funcNoText(1)));
    EXPECT_EQ(csv[2], QStringLiteral("2;78;\"Say \"\"hi\"\"\";X;%1").arg(funcNoText(1)));
    const QStringList text = QString::fromUtf8(exportText(report)).split('\n');
    ASSERT_EQ(text.size(), 4);
    // The text export pads its columns with spaces to fixed widths instead of separating them.
    EXPECT_TRUE(text[1].startsWith("1        77             Smith; John")) << text[1].toStdString();
}

TEST(cardListReport, PagesPaintIntoImagesAndAPdf)
{
    CardListRig rig;
    rig.setCard(1, 77, "Smith");
    CardListReport cardList;
    // 100 lines fill three pages: 43, then 51, then the last 6.
    cardList.takeLastCardId("100");
    const PreparedReport report = prepared(cardList, rig);
    ASSERT_EQ(report.pageCount, 3);
    const QImage page = renderPage(report, 0, 50);
    // At 50 dots per inch, pixels are mm × 50 / 25.4, so A4 renders as 413 × 585 after rounding.
    ASSERT_EQ(page.size(), QSize(qRound(210 * 50 / 25.4), qRound(297 * 50 / 25.4)));
    // The light yellow title bar at 10 mm + a few mm, white outside it.
    const auto at = [&](double xMm, double yMm) { return page.pixelColor(int(xMm * 50 / 25.4), int(yMm * 50 / 25.4)); };
    // 15 mm across and 11 mm down falls inside the title bar below the 10 mm margin, while 5 mm by
    // 5 mm lies in the margin.
    EXPECT_EQ(at(15, 11), QColor(255, 255, 204));
    EXPECT_EQ(at(5, 5), QColor(Qt::white));

    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(writePdf(report, dir.filePath("cards.pdf"), &error)) << error.toStdString();
    QFile pdf(dir.filePath("cards.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts the page objects in the PDF. The lookahead skips "/Pages", so only the three page
    // entries match.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 3);
    // A path inside a folder that does not exist makes writePdf return false.
    EXPECT_FALSE(writePdf(report, dir.filePath("no-such-folder/x.pdf"), &error));
}
