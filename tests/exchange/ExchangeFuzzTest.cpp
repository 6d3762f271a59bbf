// A deterministic mutation run over the three parsers: seed files as the
// program writes them, changed byte by byte and line by line, must never
// crash a parser, lose a line from the account or let a value through that a
// reader cannot store. The libFuzzer targets (tests/fuzz) check the same.
#include "ExchangeInvariants.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <random>

namespace {
QByteArray mutate(QByteArray data, std::mt19937& random)
{
    static const QByteArray interesting = QByteArray(";; \r\n0123456789FfGg-+4\xEF\xBB\xBF\xFF\x00", 30);
    const int steps = 1 + int(random() % 6);
    for (int i = 0; i < steps; ++i) {
        const qsizetype at = data.isEmpty() ? 0 : qsizetype(random() % std::uint32_t(data.size()));
        switch (random() % 6) {
        case 0: // flip a byte
            if (!data.isEmpty())
                data[at] = char(random());
            break;
        case 1: // insert a telling byte
            data.insert(at, interesting[qsizetype(random() % std::uint32_t(interesting.size()))]);
            break;
        case 2: // delete a run
            data.remove(at, qsizetype(random() % 12));
            break;
        case 3: { // copy a run elsewhere
            const QByteArray run = data.mid(at, qsizetype(random() % 40));
            data.insert(qsizetype(random() % std::uint32_t(data.size() + 1)), run);
            break;
        }
        case 4: // cut the file
            data.truncate(at);
            break;
        default: // a long number
            data.insert(at, QByteArray::number(qint64(random()) * qint64(random())));
            break;
        }
    }
    return data;
}

QByteArray csvSeed()
{
    std::vector<SlotRecord> records;
    for (int id = 1; id <= 30; ++id)
        records.push_back({id, id % 3 ? std::optional<qint64>(1000 + id) : std::nullopt, "P;" + QString::number(id),
                           id % 4 ? QString("4%1").arg(id % 16, 0, 16) : QString()});
    return writeCardsCsv(4711, records);
}

QByteArray eepSeed()
{
    std::vector<SlotRecord> records;
    for (int id = 1; id <= 30; ++id)
        records.push_back({id, id % 3 ? std::optional<qint64>(0xFFFF00 + id) : std::nullopt, {}, id % 2 ? "0A" : ""});
    return writeCardsEep(records);
}

const QByteArray appendSeed = "123\r\n456;Ann\r\n789;;41\r\nID;CardNoSaved;CardHolder;FuncVEK\r\n0123;B;80\r\n";
constexpr int kRuns = 20000;
} // namespace

TEST(exchangeFuzz, MutatedCsvFilesKeepTheInvariants)
{
    std::mt19937 random(15);
    const QByteArray seed = csvSeed();
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray input = mutate(seed, random);
        const QString fault = csvImportFault(input, 30);
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString() << " for input " << input.toHex().toStdString();
    }
}

TEST(exchangeFuzz, MutatedEepFilesKeepTheInvariants)
{
    std::mt19937 random(16);
    const QByteArray seed = eepSeed();
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray input = mutate(seed, random);
        const QString fault = eepImportFault(input, int(random() % 4001));
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString() << " for input " << input.toHex().toStdString();
    }
}

TEST(exchangeFuzz, MutatedAppendListsKeepTheInvariants)
{
    std::mt19937 random(17);
    const QSet<QString> existing{"123", "789", "0"};
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray input = mutate(appendSeed, random);
        const QString fault = appendFault(input, existing, int(random() % 5));
        ASSERT_TRUE(fault.isEmpty()) << fault.toStdString() << " for input " << input.toHex().toStdString();
    }
}
