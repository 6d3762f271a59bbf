// Saves and loads a 4000-row card-table image and compares the median times
// with a plain copy of the same bytes (read the whole file, write it out).
//
//   bench_vtd [iterations] [folder]
//
// The folder defaults to a temporary folder; the file system matters, since a
// save syncs its data to disk before the rename and the plain copy does not.
#include "vtd/VtdFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

using vtd::Column;
using vtd::ColumnType;
using vtd::Row;

// The schema of the image: 24 columns in a fixed order. cardTable() fills cells by position, so a
// reordering here has to be matched there.
std::vector<Column> cardTableColumns()
{
    // Only Text columns are given a nonzero size here; the other two kinds pass 0.
    const auto integer = [](const char* name) { return Column{name, ColumnType::Integer, 0}; };
    const auto boolean = [](const char* name) { return Column{name, ColumnType::Boolean, 0}; };
    const auto text = [](const char* name, int size) { return Column{name, ColumnType::Text, size}; };
    return {integer("ID"),          integer("CardNoRead"),    text("CardHolder", 60),
            integer("CardNoSaved"), integer("VEKSerial"),     integer("ASAdr"),
            integer("RelayT"),      integer("REX"),           text("Note", 255),
            integer("Version"),     boolean("IsCardChanged"), boolean("IsParamChanged"),
            text("FuncVEK", 20),    boolean("FuncR_str"),     text("FuncVEK_str", 50),
            boolean("FuncVEK_RcvOpenDoor"), text("FreeProt1", 20), text("FreeProt2", 20),
            text("FreeProt3", 20),  text("FreeProt4", 20),    text("MasterCard", 10),
            integer("DevMode"),     integer("DevMode_MSB"),   integer("IsStandalone")};
}

// A reader with 4000 slots: a card number and function in 3 of 4 slots, the
// holder's name in every other slot, the reader's values in the first row.
std::vector<Row> cardTable(const std::vector<Column>& columns)
{
    // Some names hold letters outside ASCII, so the text columns are measured with more than plain
    // ASCII.
    const QStringList surnames = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",
                                  "Meyer",  "Wagner",  "Becker",    "Schulz",  "Hoffmann"};
    const QStringList firstNames = {"Anna", "Jürgen", "Lena", "Peter", "Sophie", "Thomas", "Zoë"};
    // The fixed seed gives the same rows on every run, so the times of different runs compare the
    // same data.
    std::mt19937 random(42);
    // Every row has one value per column, and cells that are never assigned below keep their
    // default value.
    std::vector<Row> rows(4000, Row(columns.size()));
    for (int i = 0; i < 4000; ++i) {
        Row& row = rows[i];
        row[0] = qint32(i + 1);
        // Slots 3, 7, 11 and so on stay without a card, which leaves 3000 of the 4000 rows with
        // one.
        if (i % 4 != 3) {
            // A card number from 1 to 16777214, written into both the read and the saved column.
            const auto card = qint32(random() % 16777214 + 1);
            row[1] = card;
            row[3] = card;
            // The function is "4" followed by i % 16 in upper-case hex, e.g. i = 10 gives "4A".
            row[12] = QStringLiteral("4%1").arg(i % 16, 0, 16).toUpper();
        }
        // Even rows get a holder, e.g. i = 2 gives "Schneider, Lena"; odd rows keep that cell
        // empty.
        if (i % 2 == 0)
            row[2] = QStringLiteral("%1, %2").arg(surnames[i % surnames.size()],
                                                  firstNames[i % firstNames.size()]);
        // Rows 0, 50, 100 and so on are flagged as changed, 80 rows in all.
        row[10] = i % 50 == 0;
    }
    // The first row also carries the values that belong to the whole reader.
    Row& carrier = rows[0];
    carrier[4] = qint32(1234567);
    carrier[5] = qint32(12);
    carrier[6] = qint32(6);
    carrier[7] = qint32(0);
    carrier[8] = QStringLiteral("Main entrance, north side");
    carrier[9] = qint32(0x123);
    carrier[11] = false;
    carrier[15] = true;
    for (int c = 16; c <= 19; ++c)
        carrier[c] = QStringLiteral("1A2B3C4D");
    carrier[20] = QStringLiteral("16777214");
    carrier[21] = qint32(0);
    carrier[22] = qint32(1);
    carrier[23] = qint32(0);
    return rows;
}

// Takes the samples by value so that sorting leaves the caller's list alone; with an even count it
// picks the upper middle, e.g. index 2 of 4. The list must not be empty, which holds because there
// is always at least one iteration.
double medianMs(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

// Nanoseconds taken by one call of `work`, including any call of die() inside it.
qint64 timeNs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

// Ends the process at once with status 1 after one line on standard error.
[[noreturn]] void die(const QString& why)
{
    std::fprintf(stderr, "bench_vtd: %s\n", qPrintable(why));
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Defaults to 50; an argument that atoi() reads as 0, as a negative number or as no number at
    // all becomes 1.
    const int iterations = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    QTemporaryDir tempDir;
    // The temporary folder is made even when a folder is given, but it is only required when none
    // is.
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tempDir.path();
    if (!tempDir.isValid() && argc <= 2)
        die("no temporary folder");

    const std::vector<Column> columns = cardTableColumns();
    const std::vector<Row> rows = cardTable(columns);
    // The accessor that saveFile() and write() use to pull each row by its index.
    const auto rowAt = [&](qint64 i) -> const Row& { return rows[size_t(i)]; };
    const QString vtdPath = folder + "/bench.vtd";
    const QString copyPath = folder + "/bench-copy.bin";

    // Reserved once so that growing the vector does not add to the load times.
    std::vector<Row> loaded;
    loaded.reserve(rows.size());
    // Each decoded row is moved into `loaded`, which the load check then counts.
    const auto onRow = [&](Row&& row) { loaded.push_back(std::move(row)); };

    std::vector<qint64> save, load, copy, encode, decode, atomicWrite;
    QByteArray image;
    // Each pass takes one sample of each kind; load, copy and the QSaveFile write all read the
    // file that this pass's save has just written.
    for (int i = 0; i < iterations; ++i) {
        save.push_back(timeNs([&] {
            const vtd::WriteResult r = vtd::saveFile(vtdPath, columns, qint64(rows.size()), rowAt);
            if (!r.ok)
                die(r.error);
        }));
        // Cleared before each load so that the row count check sees only this load's rows.
        loaded.clear();
        load.push_back(timeNs([&] {
            const vtd::ReadResult r = vtd::loadFile(vtdPath, columns, onRow);
            if (!r.ok || loaded.size() != rows.size())
                die("load failed: " + r.error);
        }));
        copy.push_back(timeNs([&] {
            QFile in(vtdPath);
            QFile out(copyPath);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                die("copy failed");
            const QByteArray bytes = in.readAll();
            if (out.write(bytes) != bytes.size())
                die("copy failed");
        }));
        // Where the time goes: the same bytes saved the way saveFile() saves
        // them, and the image built and parsed in memory.
        const QString atomicPath = folder + "/bench-atomic.bin";
        atomicWrite.push_back(timeNs([&] {
            QFile in(vtdPath);
            QSaveFile out(atomicPath);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                die("atomic write failed");
            const QByteArray bytes = in.readAll();
            // Without commit() QSaveFile discards its temporary file and the target is left as it
            // was.
            if (out.write(bytes) != bytes.size() || !out.commit())
                die("atomic write failed");
        }));
        // `image` is reused on every pass, and decode parses the bytes that this encode has just
        // written.
        encode.push_back(timeNs([&] {
            QBuffer buffer(&image);
            buffer.open(QIODevice::WriteOnly);
            if (!vtd::write(buffer, columns, qint64(rows.size()), rowAt).ok)
                die("encode failed");
        }));
        loaded.clear();
        decode.push_back(timeNs([&] {
            QBuffer buffer(&image);
            buffer.open(QIODevice::ReadOnly);
            if (!vtd::read(buffer, columns, onRow).ok)
                die("decode failed");
        }));
    }

    const double copyMs = medianMs(copy);
    // The byte count is the size of the last saved file.
    std::printf("file: %lld rows, %lld bytes, %d iterations, folder %s\n", qlonglong(rows.size()),
                qlonglong(QFile(vtdPath).size()), iterations, qPrintable(folder));
    std::printf("median save   %8.3f ms   (encode in memory %.3f ms)\n", medianMs(save),
                medianMs(encode));
    std::printf("median load   %8.3f ms   (decode from memory %.3f ms)\n", medianMs(load),
                medianMs(decode));
    std::printf("median copy   %8.3f ms   (the same copy written through QSaveFile, which syncs "
                "before renaming: %.3f ms)\n",
                copyMs, medianMs(atomicWrite));
    // A ratio above 1 means the step is slower than a plain copy of the same bytes.
    std::printf("ratio save/copy %.2f\n", medianMs(save) / copyMs);
    std::printf("ratio load/copy %.2f\n", medianMs(load) / copyMs);
    return 0;
}
