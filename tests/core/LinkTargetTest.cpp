// Every reader operation keeps the reader it started on: the operator selects
// another reader while it runs, and the frames, the results, the cleared
// marks and the saves still go to the first reader; the other reader's
// memory, reader row, card table and file stay as they were.
#include "WriteRig.h"

#include "data/TableFile.h"
#include "data/FieldOperations.h"

#include <QFile>

namespace {

constexpr qint32 First = 74565;
constexpr qint32 Other = 74566;

struct TwoReaderRig : CoreLinkRig {
    explicit TwoReaderRig(BusKind bus)
        : CoreLinkRig(simConfigFor(bus, {{quint32(First), 2000, 0x206}, {quint32(Other), 2000, 0x206}}))
    {
        connectReader(First);
        EXPECT_TRUE(link->addFoundReader(Other));
        // The other reader's own change waits in slot 3.
        mark(3, 7003);
        EXPECT_TRUE(ws.selectReader(First));
        QObject::connect(link.get(), &LinkOperations::slotWritten, [this](int, bool) { ++slotsDone; });
    }

    // Slot `id` of the reader shown holds `cardNo` and is marked for change; the file is saved.
    void mark(int id, qint32 cardNo)
    {
        Table& cards = ws.cards();
        ASSERT_TRUE(cards.locate(CardField::ID, FieldValue(qint32(id))));
        cards.edit();
        cards.setValue(CardField::CardNoSaved, cardNo);
        cards.setValue(CardField::FuncVEK, QStringLiteral("41"));
        cards.setValue(CardField::IsCardChanged, true);
        cards.post();
        ASSERT_TRUE(saveTableKeepRow(cards, ws.state().currentFilePath()).ok);
    }

    QByteArray fileBytes(qint32 serial)
    {
        QFile file(dir.filePath(QStringLiteral("%1.vtd").arg(serial)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString saved(qint32 serial, int id, const char* field)
    {
        auto table = makeCardTable();
        EXPECT_TRUE(loadTable(*table, dir.filePath(QStringLiteral("%1.vtd").arg(serial))).ok);
        EXPECT_TRUE(table->locate(CardField::ID, FieldValue(qint32(id))));
        return table->asText(field);
    }
    QString shown(int id, const char* field) { return cardField(id, field); }
    QString readerValue(qint32 serial, const char* field)
    {
        const Table& readers = ws.readers();
        return toText(readers.storedValue(ws.storedReaderRow(serial), readers.fieldIndex(field)));
    }
    QByteArray memory(qint32 serial, int address, int length)
    {
        return reader(quint32(serial)).read(address, length).toHex().toUpper();
    }

    int slotsDone = 0;
    qsizetype sentAtStart = 0;
};


struct TargetCase {
    const char* name;
    BusKind bus;
    // Prepares and starts the operation on the first reader.
    std::function<bool(TwoReaderRig&)> start;
    // The moment the operator selects the other reader.
    std::function<bool(TwoReaderRig&)> switchWhen;
    // What the first reader shows once it is selected again.
    std::function<void(TwoReaderRig&)> check;
};

bool markSixAndUpdate(TwoReaderRig& rig)
{
    for (int id = 1; id <= 6; ++id)
        rig.mark(id, 500000 + id);
    return rig.link->updateCards();
}

void checkSixWritten(TwoReaderRig& rig)
{
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(rig.memory(First, SimReader::slotAddress(id), 8),
                  QStringLiteral("41FFFF%1FFFF").arg(500000 + id, 6, 16, QLatin1Char('0')).toUpper().toLatin1());
        EXPECT_EQ(rig.saved(First, id, CardField::IsCardChanged), "False") << id;
        EXPECT_EQ(rig.shown(id, CardField::IsCardChanged), "False") << id;
    }
}

const TargetCase Cases[] = {
    {"Update cards, HLM:BUS", BusKind::Hlm, markSixAndUpdate, [](TwoReaderRig& rig) { return rig.slotsDone >= 2; },
     checkSixWritten},
    {"Update cards, M:BUS", BusKind::Mbus, markSixAndUpdate, [](TwoReaderRig& rig) { return rig.slotsDone >= 4; },
     checkSixWritten},
    {"Change card", BusKind::Hlm,
     [](TwoReaderRig& rig) { return rig.link->writeCard(3, "1193046", "41", "Anna"); },
     [](TwoReaderRig& rig) { return rig.log.has("> Response to WriteData OK!, Part: 0"); },
     [](TwoReaderRig& rig) {
         EXPECT_EQ(rig.memory(First, SimReader::slotAddress(3), 8), "41FFFF123456FFFF");
         EXPECT_EQ(rig.saved(First, 3, CardField::CardNoSaved), "1193046");
         EXPECT_EQ(rig.shown(3, CardField::CardHolder), "Anna");
         EXPECT_EQ(rig.shown(3, CardField::IsCardChanged), "False");
     }},
    {"Set parameters", BusKind::Hlm,
     [](TwoReaderRig& rig) {
         setExampleParams(rig.ws.readers());
         return rig.link->sendParams();
     },
     [](TwoReaderRig& rig) { return rig.log.has("> Response to WriteData OK!, Part: 0"); },
     [](TwoReaderRig& rig) {
         EXPECT_EQ(rig.memory(First, 0, 30), ExampleBlock);
         EXPECT_EQ(rig.readerValue(First, ReaderField::ChangeParam), "False");
         EXPECT_EQ(rig.saved(First, 1, CardField::RelayT), "6");
     }},
    {"Get parameters", BusKind::Hlm,
     [](TwoReaderRig& rig) {
         rig.reader(First).write(0, QByteArray::fromHex(ExampleBlock));
         return rig.link->getParameters();
     },
     [](TwoReaderRig& rig) { return rig.sent.size() >= rig.sentAtStart + 2; },
     [](TwoReaderRig& rig) {
         EXPECT_EQ(rig.readerValue(First, ReaderField::RelayT), "6");
         EXPECT_EQ(rig.saved(First, 1, CardField::RelayT), "6");
     }},
};

} // namespace

TEST(LinkTarget, AnOperationKeepsItsReaderWhileTheOperatorSelectsAnother)
{
    for (const TargetCase& c : Cases) {
        SCOPED_TRACE(c.name);
        TwoReaderRig rig(c.bus);
        const QByteArray otherFile = rig.fileBytes(Other);
        const QByteArray otherMemory = rig.memory(Other, 0, SimReader::slotAddress(8));
        const QString otherRelay = rig.readerValue(Other, ReaderField::RelayT);

        rig.sentAtStart = rig.sent.size();
        ASSERT_TRUE(c.start(rig));
        ASSERT_TRUE(rig.runUntil([&] { return c.switchWhen(rig); }));
        ASSERT_TRUE(rig.ws.selectReader(Other));
        // The reader grid shows the online readers only, and the first reader is not one.
        Table& readers = rig.ws.readers();
        ASSERT_TRUE(readers.locate(ReaderField::VEKSerial, FieldValue(First)));
        setFieldValue(readers, ReaderField::Status, QString());
        ASSERT_TRUE(readers.locate(ReaderField::VEKSerial, FieldValue(Other)));
        setFieldValue(readers, ReaderField::Status, kStatusOnline);
        readers.setFiltered(true);
        ASSERT_TRUE(rig.runUntilEnded());
        SCOPED_TRACE(rig.log.lines.join('\n').toStdString());
        EXPECT_EQ(rig.finished, 1);
        // Storing into the hidden row left the grid as the operator had it.
        EXPECT_TRUE(readers.isFiltered());
        EXPECT_EQ(readers.recordCount(), 1);
        EXPECT_EQ(rig.ws.selectedSerial(), Other);

        // The other reader: its memory, row, table and file as they were, its own change still waiting.
        EXPECT_EQ(rig.memory(Other, 0, SimReader::slotAddress(8)), otherMemory);
        EXPECT_EQ(rig.readerValue(Other, ReaderField::RelayT), otherRelay);
        EXPECT_EQ(rig.fileBytes(Other), otherFile);
        EXPECT_EQ(rig.shown(3, CardField::CardNoSaved), "7003");
        EXPECT_EQ(rig.shown(3, CardField::IsCardChanged), "True");

        ASSERT_TRUE(rig.ws.selectReader(First));
        c.check(rig);
    }
}

// A copy of a reader's file in the folder carries its serial too: no
// operation starts on that reader, and the refusal names both files in the
// log and in the status bar's notice; the reader and the files are untouched.
TEST(LinkTarget, NoOperationStartsOnASerialThatTwoFilesCarry)
{
    TwoReaderRig rig(BusKind::Hlm);
    RecordValues copy = readerRowForFoundReader(First);
    copy.front().value = QStringLiteral("74565 copy.vtd");
    rig.ws.store().addReaderWithNewFile(copy, rig.dir.filePath(QStringLiteral("74565 copy.vtd")));
    QList<LinkNotice> notices;
    QObject::connect(rig.link.get(), &LinkOperations::operationNotice,
                     [&](Operation operation, qint64 serial, const QString& result) {
                         notices << LinkNotice{operation, serial, result};
                     });
    const QString refusal = QStringLiteral("> ERROR: Reader 74565 has 2 data files (74565.vtd, 74565 copy.vtd): "
                                           "nothing goes to or from it until only one is left");
    const QByteArray file = rig.fileBytes(First);
    const QByteArray memory = rig.memory(First, 0, SimReader::slotAddress(8));
    const std::pair<Operation, std::function<bool()>> starts[] = {
        {Operation::ReadCards, [&] { return rig.link->readAllCards(); }},
        {Operation::GetParameters, [&] { return rig.link->getParameters(); }},
        {Operation::WriteCard, [&] { return rig.link->writeCard(3, "77", "41", "Anna"); }},
        {Operation::UpdateCards, [&] { return rig.link->updateCards(); }},
    };
    for (const auto& [operation, start] : starts) {
        notices.clear();
        ASSERT_TRUE(rig.ws.selectReader(First));
        const qsizetype sent = rig.sent.size();
        EXPECT_FALSE(start());
        rig.settle(1000);
        EXPECT_EQ(rig.log.lines.constLast(), refusal);
        EXPECT_EQ(notices, QList<LinkNotice>({{operation, First, refusal}}));
        EXPECT_EQ(rig.sent.size(), sent);
    }
    EXPECT_EQ(rig.fileBytes(First), file);
    EXPECT_EQ(rig.memory(First, 0, SimReader::slotAddress(8)), memory);
}
