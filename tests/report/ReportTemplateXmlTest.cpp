/*
 * Tests the built-in card list template and the XML form that templates take. cardListTemplate
 * builds the template in memory, writeTemplate and parseTemplate turn it into XML and back, and
 * saveTemplateFile and loadTemplateFile do the same through a file. A parse that fails returns no
 * template and puts its reason into the error string, which the tests match by substring.
 */
#include "report/CardListTemplate.h"
#include "report/ReportTemplateXml.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

TEST(reportTemplateXml, TheBuiltInTemplateHasTheCardListGeometry)
{
    const ReportTemplate tpl = cardListTemplate();
    // All sizes are in millimetres: an A4 page with a 190 mm band width, which leaves 20 mm for
    // the left and right margins together.
    EXPECT_EQ(tpl.pageSize, QSizeF(210, 297));
    EXPECT_EQ(tpl.bandWidth(), 190);
    ASSERT_TRUE(tpl.band(BandKind::PageHeader));
    EXPECT_EQ(tpl.band(BandKind::PageHeader)->height, 14);
    EXPECT_EQ(tpl.band(BandKind::DataHeader)->height, 38);
    EXPECT_EQ(tpl.band(BandKind::MasterData)->height, 5);
    EXPECT_EQ(tpl.band(BandKind::MasterData)->dataSource, "frxDBCards");
    EXPECT_EQ(tpl.band(BandKind::PageFooter)->height, 6);

    const ReportObject& title = tpl.band(BandKind::PageHeader)->objects.at(1);
    EXPECT_EQ(title.text, "VEK DATA FILE");
    EXPECT_EQ(title.geometry, QRectF(2, 1, 186, 8));
    EXPECT_EQ(title.fontSize, 20);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.color, QColor(0, 0, 128));
    const ReportObject& bar = tpl.band(BandKind::PageHeader)->objects.at(0);
    EXPECT_EQ(bar.fill, QColor(255, 255, 204));
    EXPECT_TRUE(bar.rounded);

    const auto& line = tpl.band(BandKind::MasterData)->objects;
    ASSERT_EQ(line.size(), 5u);
    // The five cells sit edge to edge: each x is the previous x plus its width, ending at 120 + 70
    // = 190, the full band width.
    const double xs[] = {0, 16, 45, 101, 120}, ws[] = {16, 29, 56, 19, 70};
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(line[i].geometry, QRectF(xs[i], 0, ws[i], 5)) << i;
        EXPECT_TRUE(line[i].frame) << i;
    }
    EXPECT_EQ(line[3].kind, ObjectKind::CheckBox);
    // The card number cell prints empty when its value is "0", and is highlighted when the row's
    // IsCardChanged is set.
    EXPECT_EQ(line[1].emptyWhen, "0");
    EXPECT_EQ(line[1].highlightWhen, "[frxDBCards.IsCardChanged]");
}

TEST(reportTemplateXml, WritingAndReadingBackKeepsEveryObject)
{
    const ReportTemplate tpl = cardListTemplate();
    QString error;
    const auto back = parseTemplate(writeTemplate(tpl), &error);
    ASSERT_TRUE(back) << error.toStdString();
    // Comparing the XML written from the parsed copy with the XML written from the original checks
    // the whole round trip. The loop below then names which field of which object differs.
    EXPECT_EQ(writeTemplate(*back), writeTemplate(tpl));
    ASSERT_EQ(back->bands.size(), tpl.bands.size());
    for (std::size_t b = 0; b < tpl.bands.size(); ++b) {
        ASSERT_EQ(back->bands[b].objects.size(), tpl.bands[b].objects.size());
        for (std::size_t o = 0; o < tpl.bands[b].objects.size(); ++o) {
            const ReportObject &x = tpl.bands[b].objects[o], &y = back->bands[b].objects[o];
            EXPECT_EQ(x.geometry, y.geometry);
            EXPECT_EQ(x.text, y.text);
            EXPECT_EQ(x.color, y.color);
            EXPECT_EQ(x.fill, y.fill);
            EXPECT_EQ(x.alignment, y.alignment);
            EXPECT_EQ(x.frame, y.frame);
            EXPECT_EQ(x.wrap, y.wrap);
            EXPECT_EQ(x.emptyWhen, y.emptyWhen);
            EXPECT_EQ(x.highlightWhen, y.highlightWhen);
        }
    }
}

TEST(reportTemplateXml, BrokenTemplatesAreRefusedWithTheirReason)
{
    // A reason only has to be contained in the error, so the message may add context around it.
    const struct {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"", "no <Report>"},
        {"<Other/>", "no <Report>"},
        {"<Report><Band type=\"Middle\" height=\"5\"/></Report>", "unknown band type \"Middle\""},
        {"<Report><Band type=\"MasterData\"><Circle/></Band></Report>", "unknown object <Circle>"},
        {"<Report><Band type=\"MasterData\" height=\"five\"/></Report>", "height=\"five\""},
        {"<Report><Band type=\"MasterData\"><Text align=\"middle\">x</Text></Band></Report>", "align=\"middle\""},
        {"<Report><Band type=\"MasterData\"><Text color=\"nope\">x</Text></Band></Report>", "color=\"nope\""},
        {"<Report><Page width=\"10\" left=\"10\"/></Report>", "smaller than its margins"},
        {"<Report><Band type=\"MasterData\"><Text>open", "line"},
    };
    // Both an empty string and a root other than Report give "no <Report>". Bad attributes are
    // quoted with their values, a page narrower than its margins is refused, and unclosed XML
    // reports a line.
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(parseTemplate(c.xml, &error)) << c.xml;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.xml << " -> " << error.toStdString();
    }
}

TEST(reportTemplateXml, FilesAreSavedAndLoadedAndAMissingOneNamesItsPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Mine.fr3");
    QString error;
    ASSERT_TRUE(saveTemplateFile(cardListTemplate(), path, &error)) << error.toStdString();
    EXPECT_TRUE(loadTemplateFile(path, &error));
    EXPECT_FALSE(loadTemplateFile(dir.filePath("none.fr3"), &error));
    // The error for a missing file names the path that was tried.
    EXPECT_TRUE(error.contains("none.fr3"));
}
