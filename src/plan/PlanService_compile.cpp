// Compiling the plan into the doors' data files.
#include "plan/PlanService.h"

#include "vtd/WriterLock.h"

#include <QDir>

// True when at least one door's file would change and was read (and, outside a dry run, locked and
// saved) without error.
bool PlanService::CompileReport::filesChange() const
{
    return std::any_of(doors.cbegin(), doors.cend(),
                       [](const DoorReport& d) { return d.error.isEmpty() && d.result.changesFile(); });
}

// True when any door had a read, lock or save error, or when compileDoor refused it.
bool PlanService::CompileReport::failed() const
{
    return std::any_of(doors.cbegin(), doors.cend(),
                       [](const DoorReport& d) { return !d.error.isEmpty() || d.result.refused; });
}

namespace {
// The cards valid on `today`, by the doors they open; the plan holds its cards
// by number, so each door's list comes out in order.
std::map<int, WantedCards> wantedByDoor(const PlanContent& plan, const QDate& today)
{
    // Keyed by door id from each grant's key; a card not valid on `today` is left out of every
    // door, and a door no valid card opens has no entry.
    std::map<int, WantedCards> wanted;
    for (const auto& [number, card] : plan.cards) {
        if (!card.validOn(today))
            continue;
        for (auto grant = card.grants.cbegin(); grant != card.grants.cend(); ++grant)
            wanted[grant.key()].push_back(WantedCard{number, grant.value(), card.person});
    }
    return wanted;
}
} // namespace

// Order: lock, load, compile, save, audit. A dry run never acquires the lock. After a lock, load
// or save error the report carries `error`; a lock or load error leaves `result` empty. Audit rows
// are added only after a successful save.
PlanService::DoorReport PlanService::compileOne(const PlanDoor& door, const QString& fileName,
                                                const WantedCards& wanted, const PlanContent& plan,
                                                bool dryRun, bool prune, QList<AuditEntry>* auditRows) const
{
    DoorReport report{door.name, fileName, {}, {}};
    const QString path = QDir(m_context.folder).filePath(fileName);
    // Lets compileDoor tell the cards in the file that the plan knows from those it does not.
    const auto planHolds = [&plan](qint64 number) { return plan.cards.count(number) > 0; };

    vtd::WriterLock lock(path);
    if (!dryRun && !lock.acquire(m_context.log)) {
        report.error = lock.error();
        return report;
    }
    auto file = loadDoorFile(path, m_context.codePage, &report.error);
    if (!file)
        return report;
    report.result = compileDoor(file->rows, wanted, planHolds, prune);
    if (dryRun || report.result.refused || !report.result.changesFile())
        return report;
    applyDoorCompile(file->rows, report.result.edits, m_context.codePage);
    const vtd::WriteResult saved = saveDoorFile(*file, m_context.codePage);
    if (!saved.ok) {
        report.error = saved.error;
        return report;
    }
    // A slot that changes card holds two cards: the audit of each names it.
    const QString where = door.name + QLatin1String(" (") + fileName + QLatin1Char(')');
    const AuditEntry stamp = audit(QStringLiteral("compile"), std::nullopt, where, QString(), QString());
    for (const SlotEdit& edit : report.result.edits) {
        const QString before = slotText(edit.id, edit.beforeCard, edit.beforeCode);
        const QString after = slotText(edit.id, edit.afterCard, edit.afterCode);
        // Card 5 replaced by card 7 gives two rows, for 7 and then 5; a slot emptied (after 0)
        // gives one for the old card; a filled slot (before 0) or a code change on one card gives
        // one row.
        QList<qint64> cards{edit.afterCard != 0 ? edit.afterCard : edit.beforeCard};
        if (edit.beforeCard != 0 && edit.afterCard != 0 && edit.beforeCard != edit.afterCard)
            cards << edit.beforeCard;
        for (qint64 card : cards) {
            AuditEntry entry = stamp;
            entry.card = card;
            entry.before = before;
            entry.after = after;
            *auditRows << std::move(entry);
        }
    }
    return report;
}

// A dry run reads the plan and compiles without the store's lock or writes; otherwise all runs
// inside change(), which writes the door additions and renames together with the compile audit
// rows.
std::optional<PlanService::CompileReport> PlanService::compile(bool dryRun, bool prune, QString* error)
{
    CompileReport report;
    const auto compileAll = [&](const PlanContent& current, PlanChanges& changes) {
        const DoorMatch match = matchFolder(current.doors);
        report.notes = match.problems;
        changes = doorChanges(match);
        // The matched doors, with any added or renamed, are what is compiled, together with the
        // cards as stored.
        const PlanContent plan{match.doors, current.cards};
        const auto wanted = wantedByDoor(plan, m_context.now().date());
        // Doors that no valid card opens still get compiled, against this empty list.
        const WantedCards none;
        for (const PlanDoor& door : match.doors) {
            // Such doors get a note instead of a DoorReport, so they never count toward
            // filesChange or failed.
            if (!match.fileOfDoor.contains(door.id)) {
                report.notes << QStringLiteral("door %1: no reader file in the folder; its grants are kept").arg(door.name);
                continue;
            }
            const auto forDoor = wanted.find(door.id);
            report.doors << compileOne(door, match.fileOfDoor.value(door.id),
                                       forDoor == wanted.end() ? none : forDoor->second, plan, dryRun, prune,
                                       &changes.audit);
        }
    };
    if (dryRun) {
        const auto current = m_store.read(error);
        if (!current)
            return std::nullopt;
        // The door changes and audit rows of a dry run are computed and then dropped.
        PlanChanges ignored;
        compileAll(*current, ignored);
        return report;
    }
    // The plan stays locked while the files are written, so no change of the
    // plan slips in between what is compiled and the audit that records it.
    const bool done = m_store.change(
        [&](const PlanContent& current, QString*) -> std::optional<PlanChanges> {
            // The edit never returns nullopt, so doors that failed do not stop the change: the
            // files that were saved keep their audit rows.
            PlanChanges changes;
            compileAll(current, changes);
            return changes;
        },
        error);
    if (!done)
        return std::nullopt;
    return report;
}
