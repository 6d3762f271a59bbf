// Builds a folder of 500 reader files of 4000 slots each, loads it as the main
// window does (loading worker, then the first reader selected), and in the same
// run reads every byte of those files with plain I/O. Prints both times and
// their ratio; the loading reads only each file's header and carrier row, so
// the ratio should stay below 1.
#include "common/LogSink.h"
#include "common/ScriptedQuestions.h"
#include "data/CardTable.h"
#include "files/ReaderSelection.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "files/ActiveFolder.h"
#include "files/FolderWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Each of these files must give one reader row: main fails any round whose load reports a
// different row count.
constexpr int kFiles = 500;

// Every line is discarded, so the load being timed writes no log output.
struct NullLog : LogSink {
    void appendLine(const QString&) override {}
};

bool buildFolder(const QString& folder)
{
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    // This extends the new card table up to kLargeReaderSlots slots, the card row count that
    // loadAsTheWindowDoes later checks.
    appendEmptyCardSlots(*cards, kSmallReaderSlots + 1, kLargeReaderSlots);
    // Every third slot gets a card: ID 1, 4, 7 and so on; for example, ID 4 gets number 100004 and
    // holder "Holder 4".
    for (int id = 1; id <= kLargeReaderSlots; id += 3) {
        cards->locate(CardField::ID, id);
        setFieldValue(*cards, CardField::CardNoSaved, 100000 + id);
        setFieldValue(*cards, CardField::CardHolder, QStringLiteral("Holder %1").arg(id));
        setFieldValue(*cards, CardField::FuncVEK, QStringLiteral("40"));
    }
    // The one table is saved kFiles times, and only the carrier serial changes (1000 + i). Names
    // are zero-padded to three digits, e.g. i = 7 gives R007.vtd. The first failed save aborts the
    // build.
    for (int i = 0; i < kFiles; ++i) {
        setNewFileCarrierDefaults(*cards, 1000 + i);
        if (!saveTable(*cards, QStringLiteral("%1/R%2.vtd").arg(folder).arg(i, 3, 10, QLatin1Char('0'))).ok)
            return false;
    }
    return true;
}

// This returns the nanoseconds from the start of fillAndSelectVekTable to loadingFinished.
// workerNs receives the time at which loadingChanged reports the load stopped. rows receives the
// reader row count, or -1 when the card table does not hold kLargeReaderSlots rows.
qint64 loadAsTheWindowDoes(const QString& programFolder, int& rows, qint64& workerNs)
{
    QElapsedTimer clock;
    auto cards = makeCardTable();
    auto readers = makeReaderTable();
    ReaderFilesState state;
    NullLog log;
    ScriptedQuestions questions;
    FilesContext context{*cards, *readers, state, log, questions};
    ActiveFolder folder(context, createFolderWatch());
    // The lambda reads the clock by reference; that clock is only started just before the load.
    QObject::connect(&folder, &ActiveFolder::loadingChanged, [&](bool running, quint64) {
        if (!running)
            workerNs = clock.nsecsElapsed();
    });
    // The folder and the selection reactions are set up before the clock starts, so their setup is
    // not part of the timed load.
    folder.setActiveFolder(programFolder, QString());
    ReaderSelection reactions(context, nullptr);
    reactions.attach();

    QEventLoop loop;
    // This is connected before exec, so loop.exec returns once the load reports it is finished.
    QObject::connect(&folder, &ActiveFolder::loadingFinished, &loop, &QEventLoop::quit);
    clock.start();
    folder.fillAndSelectVekTable();
    loop.exec();
    const qint64 ns = clock.nsecsElapsed();
    rows = readers->storedRowCount();
    if (cards->storedRowCount() != kLargeReaderSlots)
        rows = -1;
    return ns;
}

qint64 readEveryByte(const QString& folder, qint64& bytes)
{
    QElapsedTimer clock;
    clock.start();
    bytes = 0;
    // Only *.vtd files are read, in name order. A file that cannot be opened adds no bytes.
    const auto files = QDir(folder).entryInfoList({QStringLiteral("*.vtd")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return clock.nsecsElapsed();
}
} // namespace

// The values are sorted as a copy. Index size/2 is the middle value for an odd count, e.g. index 3
// of 7 rounds, and the upper middle value for an even count.
qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !buildFolder(dir.path())) {
        std::fprintf(stderr, "cannot build the folder\n");
        return 1;
    }
    // Alternating rounds after a warm-up, so both find the files in the
    // cache; the fastest round of each is the least disturbed by other load.
    constexpr int kRounds = 7;
    std::vector<qint64> loads, workers, reads;
    int rows = 0;
    qint64 bytes = 0;
    // Rounds 0 to kRounds make 8 rounds in all. Round 0 is still checked but not recorded, which
    // leaves kRounds samples.
    for (int round = 0; round <= kRounds; ++round) {
        qint64 workerNs = 0;
        const qint64 loadNs = loadAsTheWindowDoes(dir.path(), rows, workerNs);
        // bytes is overwritten each round, so the printout shows the last round's total.
        const qint64 readNs = readEveryByte(dir.path(), bytes);
        if (rows != kFiles) {
            std::fprintf(stderr, "loading gave %d reader rows, expected %d\n", rows, kFiles);
            return 1;
        }
        if (round == 0)
            continue;
        loads.push_back(loadNs);
        workers.push_back(workerNs);
        reads.push_back(readNs);
    }
    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    const qint64 bestLoad = *std::min_element(loads.begin(), loads.end());
    const qint64 bestRead = *std::min_element(reads.begin(), reads.end());
    std::printf("folder: %d files of %d slots, %.1f MB; %d rounds\n", kFiles, kLargeReaderSlots,
                double(bytes) / 1e6, kRounds);
    std::printf("                          fastest    median\n");
    std::printf("load as the window does: %8.2f  %8.2f ms\n", ms(bestLoad), ms(median(loads)));
    std::printf("  of which the worker:   %8.2f  %8.2f ms\n", ms(*std::min_element(workers.begin(), workers.end())),
                ms(median(workers)));
    std::printf("read every byte:         %8.2f  %8.2f ms\n", ms(bestRead), ms(median(reads)));
    // The median ratio is computed as the ratio of the two medians, not as the median of per-round
    // ratios.
    std::printf("ratio load/read:         %8.3f  %8.3f\n", double(bestLoad) / double(bestRead),
                double(median(loads)) / double(median(reads)));
    return 0;
}
