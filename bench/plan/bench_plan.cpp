// A site of 64 doors (reader files of 2000 slots) and a plan of 10,000
// cards: the import of the plan's TSV, the first compile (every door filled),
// and the lost-card path (one card revoked everywhere, then compiled). Each
// compile is set against saving the files it changed, the work it cannot
// avoid: the ratio is printed. The lost-card compile must change the card's
// slot in each of the 64 files and no other byte; the bench fails otherwise.
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "plan/PlanService.h"
#include "plan/SqlPlanStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int kDoors = 64;
constexpr int kCards = 10000;
constexpr qint64 kFirstCard = 100000;
constexpr qint64 kLostCard = kFirstCard; // the card of index 0 opens every door

QString doorName(int door)
{
    return QStringLiteral("D%1").arg(door, 2, 10, QLatin1Char('0'));
}

bool buildDoors(const QString& folder)
{
    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    for (int door = 0; door < kDoors; ++door) {
        setNewFileCarrierDefaults(*cards, 5000 + door);
        if (!saveTable(*cards, QDir(folder).filePath(doorName(door) + QStringLiteral(".vtd"))).ok)
            return false;
    }
    return true;
}

// Card k opens the doors d with k % 5 == d % 5: 2000 cards a door. Card 0
// opens every door, cards 1 to 4 none, so every door holds exactly 2000.
QByteArray planText()
{
    QByteArray text = "Card Number\tPerson\tFrom\tTo\tNote";
    for (int door = 0; door < kDoors; ++door)
        text += '\t' + doorName(door).toLatin1();
    text += '\n';
    for (int k = 0; k < kCards; ++k) {
        text += QByteArray::number(kFirstCard + k) + "\tPerson " + QByteArray::number(k) + "\t\t\t";
        for (int door = 0; door < kDoors; ++door) {
            const bool opens = k == 0 || (k > 4 && k % 5 == door % 5);
            text += opens ? "\tY" : "\t";
        }
        text += '\n';
    }
    return text;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loads every door's file and saves it again; returns the time of the saves.
qint64 saveEveryDoorNs(const QString& folder)
{
    qint64 ns = 0;
    for (int door = 0; door < kDoors; ++door) {
        QString error;
        auto file = loadDoorFile(QDir(folder).filePath(doorName(door) + QStringLiteral(".vtd")),
                                 QStringLiteral("windows-1252"), &error);
        if (!file)
            return -1;
        file->image.clear();
        QElapsedTimer clock;
        clock.start();
        if (!saveDoorFile(*file, QStringLiteral("windows-1252")).ok)
            return -1;
        ns += clock.nsecsElapsed();
    }
    return ns;
}

// The image of `before` with the slot that holds `card` emptied and marked,
// as the compile should leave it: the file must be exactly that.
bool onlyTheCardsSlotChanged(const QByteArray& before, const QByteArray& after, qint64 card)
{
    QString error;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.vtd"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(before) != before.size())
        return false;
    out.close();
    auto file = loadDoorFile(path, QStringLiteral("windows-1252"), &error);
    if (!file)
        return false;
    const DoorFileColumns& c = doorFileColumns();
    int found = 0;
    for (vtd::Row& row : file->rows) {
        const auto* number = std::get_if<qint32>(&row[std::size_t(c.cardNoSaved)]);
        if (!number || *number != card)
            continue;
        row[std::size_t(c.cardNoSaved)] = std::monostate();
        row[std::size_t(c.cardHolder)] = std::monostate();
        row[std::size_t(c.funcVek)] = std::monostate();
        row[std::size_t(c.isCardChanged)] = true;
        ++found;
    }
    file->image.clear();
    return found == 1 && saveDoorFile(*file, QStringLiteral("windows-1252")).ok && bytesOf(path) == after;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !buildDoors(folder.path())) {
        std::fprintf(stderr, "bench_plan: cannot build the doors\n");
        return 1;
    }
    const QByteArray text = planText();
    SqlPlanStore store(QDir(folder.path()).filePath(QStringLiteral("site.db")));
    PlanContext context;
    context.folder = folder.path();
    context.codePage = QStringLiteral("windows-1252");
    context.operatorName = QStringLiteral("bench");
    PlanService plan(store, context);
    QString error;
    if (!plan.init(false, &error)) {
        std::fprintf(stderr, "bench_plan: %s\n", qPrintable(error));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    const auto imported = plan.importText(text, PlanTextFormat::Tsv, &error);
    const qint64 importNs = clock.nsecsElapsed();
    clock.restart();
    const auto first = plan.compile(false, false, &error);
    const qint64 compileNs = clock.nsecsElapsed();
    if (!imported || !first || first->failed()) {
        std::fprintf(stderr, "bench_plan: %s\n", qPrintable(error));
        return 1;
    }
    const qint64 saveAllNs = saveEveryDoorNs(folder.path());

    std::vector<QByteArray> before;
    for (int door = 0; door < kDoors; ++door)
        before.push_back(bytesOf(QDir(folder.path()).filePath(doorName(door) + QStringLiteral(".vtd"))));
    clock.restart();
    const auto revoked = plan.revoke(kLostCard, {}, &error);
    const qint64 revokeNs = clock.nsecsElapsed();
    clock.restart();
    const auto lost = plan.compile(false, false, &error);
    const qint64 lostCompileNs = clock.nsecsElapsed();
    if (!revoked || !lost || lost->failed()) {
        std::fprintf(stderr, "bench_plan: %s\n", qPrintable(error));
        return 1;
    }
    int changedSlots = 0;
    int exactFiles = 0;
    for (const auto& door : lost->doors)
        changedSlots += int(door.result.edits.size());
    for (int door = 0; door < kDoors; ++door) {
        const QByteArray after = bytesOf(QDir(folder.path()).filePath(doorName(door) + QStringLiteral(".vtd")));
        exactFiles += onlyTheCardsSlotChanged(before[std::size_t(door)], after, kLostCard) ? 1 : 0;
    }
    // Saving the 64 files the lost-card compile changed, as the same work alone.
    const qint64 saveLostNs = saveEveryDoorNs(folder.path());

    std::printf("plan of %d cards x %d doors, files of %d slots\n", kCards, kDoors, kSmallReaderSlots);
    std::printf("import of the TSV (%lld bytes): %.1f ms\n", qlonglong(text.size()), ms(importNs));
    std::printf("first compile (%d doors filled): %.1f ms; saving those files: %.1f ms; ratio %.2f\n", kDoors,
                ms(compileNs), ms(saveAllNs), double(compileNs) / double(saveAllNs));
    std::printf("revoke of one card everywhere: %.1f ms (%lld doors)\n", ms(revokeNs), qlonglong(revoked->size()));
    std::printf("compile after it: %.1f ms; saving the %d changed files: %.1f ms; ratio %.2f\n", ms(lostCompileNs),
                kDoors, ms(saveLostNs), double(lostCompileNs) / double(saveLostNs));
    std::printf("slots changed: %d (64 expected); files with no other byte changed: %d of %d\n", changedSlots,
                exactFiles, kDoors);
    return changedSlots == kDoors && exactFiles == kDoors ? 0 : 1;
}
