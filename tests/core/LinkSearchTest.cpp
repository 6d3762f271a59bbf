#include "CoreLinkRig.h"

#include "data/TableFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString NewReaderQuestion = QStringLiteral("New reader found. Do you want to add it in VEK data table?");

// "Check VEK status" on the box's port, run until the search is acknowledged.
void startSearch(CoreLinkRig& rig)
{
    if (rig.lastPort.isEmpty())
        rig.lastPort = "ttyUSB0";
    rig.link->portBoxOpening();
    rig.link->assumeBus(rig.sim.bus() == BusKind::Mbus ? Bus::Mbus : Bus::Hlm);
    rig.link->checkReaderStatus();
    ASSERT_TRUE(rig.runUntil([&] { return rig.log.has("> Response to SearchDevice OK!"); }, 10'000));
}

QString readerStatus(CoreLinkRig& rig, qint32 serial)
{
    const Table& readers = rig.ws.readers();
    const int row = rig.ws.storedReaderRow(serial);
    return row < 0 ? QStringLiteral("<none>")
                   : toText(readers.storedValue(row, readers.fieldIndex(ReaderField::Status)));
}

} // namespace

TEST(LinkSearch, HlmAnswersRepeatedInARowCountOnce)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {}));
    rig.connectReader(74565); // known reader A
    startSearch(rig);
    EXPECT_EQ(readerStatus(rig, 74565), "OFFLINE");

    rig.questions.script = {false}; // B is declined
    for (const QByteArray answer : {"X5123451", "X5123451", "X5ABCDE1", "X5123451", "X1"})
        rig.workingPort->feed(wireLine(answer));

    EXPECT_EQ(rig.log.count("> VEK-01, serial number: 74565;"), 2);
    EXPECT_EQ(rig.log.count("> VEK-01, serial number: 703710;"), 1);
    EXPECT_EQ(rig.questions.askedTexts(), QStringList({NewReaderQuestion + "\r\nSerial number: 703710"}));
    EXPECT_EQ(rig.questions.asked()[0].kind, "information?"); // an information box with OK and Cancel
    EXPECT_EQ(readerStatus(rig, 74565), "ONLINE");
    EXPECT_EQ(rig.ws.storedReaderRow(703710), -1);
    EXPECT_FALSE(QFileInfo::exists(rig.dir.filePath("703710.vtd")));

    // The online filter comes on 600 ms after the last reader found.
    EXPECT_FALSE(rig.ws.readers().isFiltered());
    rig.settle(599);
    EXPECT_FALSE(rig.ws.readers().isFiltered());
    rig.settle(1);
    EXPECT_TRUE(rig.ws.readers().isFiltered());

    // A declined reader is asked again once another serial came in between.
    rig.workingPort->feed(wireLine("X5ABCDE1"));
    EXPECT_EQ(rig.questions.askedTexts().size(), 2);
}

TEST(LinkSearch, AcceptedNewReaderGetsARowAndAFile)
{
    CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{74565, 2000, 0x205}}));
    rig.questions.script = {true};
    // Another reader answers while the question is open; the row and file
    // made on OK are still those of the reader the question was about.
    rig.questions.onAsked = [&](const ScriptedQuestions::Asked&) {
        rig.questions.onAsked = nullptr;
        rig.workingPort->feed(wireLine("X5123461"));
    };
    startSearch(rig);
    ASSERT_TRUE(rig.runUntil([&] { return rig.questions.asked().size() == 2; }, 10'000));

    const QString path = rig.dir.filePath("74565.vtd");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(rig.dir.filePath("74566.vtd"))); // the second was declined
    Table& readers = rig.ws.readers();
    ASSERT_GE(rig.ws.storedReaderRow(74565), 0);
    const int row = rig.ws.storedReaderRow(74565);
    EXPECT_EQ(toText(readers.storedValue(row, readers.fieldIndex(ReaderField::VtdFileN))), "74565.vtd");
    EXPECT_EQ(toInt(readers.storedValue(row, readers.fieldIndex(ReaderField::RelayT))), 6);
    EXPECT_EQ(readerStatus(rig, 74565), "ONLINE");

    auto cards = makeCardTable();
    ASSERT_TRUE(loadTable(*cards, path).ok);
    EXPECT_EQ(cards->storedRowCount(), 2000);
    cards->first();
    EXPECT_EQ(cards->asInt(CardField::VEKSerial), 74565);
    EXPECT_EQ(cards->asInt(CardField::RelayT), 6);
}

TEST(LinkSearch, ReadersAnsweringOnTheMbus)
{
    struct Case {
        QList<ReaderConfig> readers;
        QStringList found;
    };
    const Case cases[] = {
        {{}, {}}, // the interface answers 000000: nobody is there
        {{{74565, 2000, 0x205}, {16, 4000, 0x206}}, {"74565", "16"}},
    };
    for (const Case& c : cases) {
        CoreLinkRig rig(simConfigFor(BusKind::Mbus, c.readers));
        for (const ReaderConfig& r : c.readers)
            rig.connectReader(qint32(r.serial));
        QStringList found;
        QObject::connect(rig.link.get(), &LinkOperations::readerFound,
                         [&](const QString& serial) { found << serial; });
        startSearch(rig);
        rig.settle(1000);
        EXPECT_EQ(found, c.found);
        for (const QString& serial : c.found) {
            EXPECT_TRUE(rig.log.has("> VEK-M, serial number: " + serial + ";"));
            EXPECT_EQ(readerStatus(rig, serial.toInt()), "ONLINE");
        }
        EXPECT_TRUE(rig.questions.asked().isEmpty());
        EXPECT_TRUE(rig.log.has("> Searching VEK on M:BUS..."));
    }
}

TEST(LinkSearch, AFileOfTheSameNameIsNotOverwritten)
{
    // In any letter case: beside 74565.VTD a new 74565.vtd would be a second
    // file under the reader's name.
    for (const QString& name : {QStringLiteral("74565.vtd"), QStringLiteral("74565.VTD")}) {
        SCOPED_TRACE(name.toStdString());
        CoreLinkRig rig(simConfigFor(BusKind::Hlm, {{74565, 2000, 0x205}}));
        // The file belongs to the reader with serial 5.
        RecordValues row = readerRowForFoundReader(5);
        for (NamedValue& v : row)
            if (v.field == ReaderField::VtdFileN)
                v.value = name;
        rig.ws.store().addReaderWithNewFile(row, rig.dir.filePath(name));
        const QByteArray before = [&] {
            QFile f(rig.dir.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        rig.questions.script = {true};
        startSearch(rig);
        rig.settle(1000);
        EXPECT_TRUE(rig.log.has("> ERROR: File " + name + " already exists, the reader is not added!"));
        QFile f(rig.dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        EXPECT_EQ(rig.ws.storedReaderRow(74565), -1);
        EXPECT_EQ(QDir(rig.dir.path()).entryList(QDir::Files), QStringList{name});
    }
}
