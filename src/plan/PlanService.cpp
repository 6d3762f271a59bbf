/*
 * Carries out the plan's commands on a PlanStore: init, content, history, import, export, grant
 * and revoke. Each writing command hands m_store.change a function that receives the current plan.
 * That function first matches the plan's doors against the folder's reader files, so door
 * additions and renames go into the same change with their audit entries. It then builds the card
 * changes, or returns nullopt with an error, which leaves the store unchanged. Audit entries carry
 * the context's time in UTC and its operator name.
 */
#include "plan/PlanService.h"

#include "data/CardNumberRules.h"
#include "data/FuncCode.h"
#include "plan/CardNumberText.h"

#include <QDir>
#include <QSet>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

// The environment variables are tried in order, and the first non-empty one wins. On Unix the
// effective user's password entry comes next, and "unknown" is the last resort.
QString loginName()
{
    for (const char* name : {"USER", "LOGNAME", "USERNAME"})
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty())
            return value;
#ifdef Q_OS_UNIX
    if (const passwd* user = getpwuid(geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
#endif
    return QStringLiteral("unknown");
}

namespace {
// card → person → the doors whose files name that person for the card.
using PersonsSeen = std::map<qint64, QMap<QString, QStringList>>;

// Takes the cards a door's file holds now into `plan`, with their function
// codes at that door; the first person a file names becomes the card's.
void adoptCards(const DoorFile& file, int doorId, const QString& doorName, PlanContent& plan, PersonsSeen& persons)
{
    const DoorFileColumns& c = doorFileColumns();
    for (const vtd::Row& row : file.rows) {
        const auto* number = std::get_if<qint32>(&row[std::size_t(c.cardNoSaved)]);
        // Rows with a null or non-positive card, a card at or above MaxCardNo, or a null slot ID
        // are skipped, so free slots and damaged rows adopt nothing.
        if (!number || *number <= 0 || *number >= MaxCardNo || vtd::isNull(row[std::size_t(c.id)]))
            continue;
        // The card is created the first time any file holds it; later files only add their door's
        // grant and may fill in the person.
        PlanCard& card = plan.cards[*number];
        card.number = *number;
        const auto* holder = std::get_if<QString>(&row[std::size_t(c.cardHolder)]);
        const QString person = holder ? holder->trimmed() : QString();
        // The first non-empty holder becomes the card's person: a file with an empty holder does
        // not block a later file that names one.
        if (card.person.isEmpty())
            card.person = person;
        // Every name seen is recorded per door, so init can report a card that files name
        // differently.
        if (!person.isEmpty())
            persons[*number][person] << doorName;
        const auto* code = std::get_if<QString>(&row[std::size_t(c.funcVek)]);
        // When grantCode gives no code for the stored text, or the field is null, the card gets
        // the default function code at this door.
        card.grants.insert(doorId, grantCode(code ? *code : QString()).value_or(DefaultFuncCode));
    }
}
QString unknownDoor(const QString& name, const QList<PlanDoor>& doors)
{
    QStringList names;
    for (const PlanDoor& door : doors)
        names << door.name;
    // The message lists all door names, so the operator sees what could have been meant.
    return QStringLiteral("no door \"%1\" (the doors: %2)").arg(name, names.join(QStringLiteral(", ")));
}
} // namespace

PlanService::PlanService(PlanStore& store, PlanContext context) : m_store(store), m_context(std::move(context)) {}

AuditEntry PlanService::audit(const QString& action, std::optional<qint64> card, const QString& door,
                              const QString& before, const QString& after) const
{
    // UTC times keep audit entries comparable whatever the machine's time zone.
    return AuditEntry{m_context.now().toUTC(), m_context.operatorName, action, card, door, before, after};
}

QString PlanService::unencodablePerson(const QString& person) const
{
    // An empty result means every character of the person fits the code page.
    const QString character = vtd::firstUnencodableCharacter(person, m_context.codePage);
    if (character.isEmpty())
        return QString();
    return QStringLiteral("the person \"%1\" holds %2, which the data files' code page %3 cannot hold")
        .arg(person, character, m_context.codePage);
}

PlanChanges PlanService::doorChanges(const DoorMatch& match) const
{
    PlanChanges changes;
    // Every door that matching added, renamed or gave a serial is stored and audited, whatever the
    // command.
    changes.doorsToPut = match.changed;
    for (const PlanDoor& door : match.changed)
        changes.audit << audit(QStringLiteral("door"), std::nullopt, door.name, QString(),
                               QStringLiteral("serial %1").arg(door.serial));
    return changes;
}

DoorMatch PlanService::matchFolder(const QList<PlanDoor>& doors) const
{
    QStringList problems;
    DoorMatch match = matchDoors(doors, folderDoors(m_context.folder, m_context.codePage, &problems));
    // Problems reading files come first, then the files matching left out.
    match.problems = problems + match.problems;
    return match;
}

// For example "Ann, - to -, Main=40 Back=0A": a null date shows as "-", and a grant to a door the
// plan lacks is left out.
QString PlanService::cardSummary(const PlanCard& card, const PlanContent& plan)
{
    QStringList grants;
    for (auto grant = card.grants.cbegin(); grant != card.grants.cend(); ++grant)
        if (const PlanDoor* door = plan.doorById(grant.key()))
            grants << door->name + QLatin1Char('=') + grant.value();
    const auto date = [](const QDate& d) { return d.isNull() ? QStringLiteral("-") : d.toString(Qt::ISODate); };
    return QStringLiteral("%1, %2 to %3, %4")
        .arg(card.person, date(card.from), date(card.to),
             grants.isEmpty() ? QStringLiteral("no door") : grants.join(QLatin1Char(' ')));
}

// One card per line, with fields split by ';'. Null dates give empty fields, and the grants go in
// the last field.
QString PlanService::cardLine(const PlanCard& card, const PlanContent& plan)
{
    QStringList grants;
    for (auto grant = card.grants.cbegin(); grant != card.grants.cend(); ++grant)
        if (const PlanDoor* door = plan.doorById(grant.key()))
            grants << door->name + QLatin1Char('=') + grant.value();
    return QStringList{QString::number(card.number), facilityText(card.number), card.person,
                       card.from.toString(Qt::ISODate), card.to.toString(Qt::ISODate), card.note,
                       grants.join(QLatin1Char(' '))}
        .join(QLatin1Char(';'));
}

std::optional<PlanService::InitReport> PlanService::init(bool fromFiles, QString* error)
{
    // The store is created first; if that fails, nothing is matched or written.
    if (!m_store.create(error))
        return std::nullopt;
    InitReport report;
    const bool changed = m_store.change(
        [&](const PlanContent& current, QString*) -> std::optional<PlanChanges> {
            const DoorMatch match = matchFolder(current.doors);
            PlanChanges changes = doorChanges(match);
            report.notes = match.problems;
            PlanContent plan{match.doors, {}};
            report.doors = int(match.doors.size());
            // Without fromFiles, only the folder's doors are stored and the plan starts with no
            // cards.
            if (!fromFiles)
                return changes;
            PersonsSeen persons;
            // fileOfDoor is a QMap, so files are adopted in door-id order, and that order decides
            // which file's person a card keeps.
            for (auto file = match.fileOfDoor.cbegin(); file != match.fileOfDoor.cend(); ++file) {
                QString why;
                const auto loaded = loadDoorFile(QDir(m_context.folder).filePath(file.value()), m_context.codePage, &why);
                if (loaded)
                    adoptCards(*loaded, file.key(), plan.doorById(file.key())->name, plan, persons);
                else
                    report.notes << QStringLiteral("%1: %2; its cards are not adopted").arg(file.value(), why);
            }
            for (const auto& [number, seen] : persons) {
                // A card that only one person name was seen for needs no note.
                if (seen.size() < 2)
                    continue;
                QStringList where;
                for (auto person = seen.cbegin(); person != seen.cend(); ++person)
                    where << QStringLiteral("\"%1\" in %2").arg(person.key(), person.value().join(QStringLiteral(", ")));
                report.notes << QStringLiteral("card %1 has different persons: %2").arg(number).arg(where.join(QStringLiteral("; ")));
            }
            // Every adopted card is stored with an "init" audit entry showing its summary.
            for (const auto& [number, card] : plan.cards) {
                changes.cardsToPut << card;
                changes.audit << audit(QStringLiteral("init"), number, QString(), QString(), cardSummary(card, plan));
            }
            report.cards = int(plan.cards.size());
            return changes;
        },
        error);
    if (!changed)
        return std::nullopt;
    return report;
}

std::optional<PlanContent> PlanService::content(QString* error)
{
    auto plan = m_store.read(error);
    // The doors come as matched against the folder now; that matching is not stored here.
    if (plan)
        plan->doors = matchFolder(plan->doors).doors;
    return plan;
}

std::optional<QList<AuditEntry>> PlanService::history(std::optional<qint64> card, QString* error)
{
    return m_store.history(card, error);
}

std::optional<PlanService::ImportReport> PlanService::importText(const QByteArray& bytes, PlanTextFormat format,
                                                                 QString* error)
{
    // Parsing and the code-page check run before the store is touched, so a faulty file changes
    // nothing.
    auto parsed = parsePlanText(bytes, format);
    if (const auto* fault = std::get_if<PlanTextError>(&parsed)) {
        *error = fault->text();
        return std::nullopt;
    }
    const PlanTable& table = std::get<PlanTable>(parsed);
    for (int i = 0; i < table.cards.size(); ++i) {
        if (const QString bad = unencodablePerson(table.cards[i].person); !bad.isEmpty()) {
            *error = PlanTextError{table.cardLines[i], 2, bad}.text();
            return std::nullopt;
        }
    }
    ImportReport report;
    const bool changed = m_store.change(
        [&](const PlanContent& current, QString* editError) -> std::optional<PlanChanges> {
            const DoorMatch match = matchFolder(current.doors);
            PlanChanges changes = doorChanges(match);
            PlanContent after{match.doors, {}};
            QList<int> doorIds;
            for (int i = 0; i < table.doorNames.size(); ++i) {
                const PlanDoor* door = doorNamed(match.doors, table.doorNames[i]);
                if (!door) {
                    *editError = PlanTextError{1, 6 + i,
                                               QStringLiteral("no door \"%1\": not a reader file of %2 nor a door of the plan")
                                                   .arg(table.doorNames[i], m_context.folder)}
                                     .text();
                    return std::nullopt;
                }
                doorIds << door->id;
            }
            // The card numbers the file lists; cards carried over from the plan are kept apart
            // from them when counting changes.
            QSet<qint64> listed;
            for (const PlanCard& row : table.cards) {
                listed.insert(row.number);
                PlanCard card = row;
                card.grants.clear();
                for (auto grant = row.grants.cbegin(); grant != row.grants.cend(); ++grant)
                    card.grants.insert(doorIds[grant.key()], grant.value());
                after.cards.emplace(card.number, card);
            }
            // A card the file no longer lists stays known without a door, so
            // that compile takes it out of every reader rather than keeping it
            // as a card the plan does not hold.
            for (const auto& [number, card] : current.cards) {
                // Cards the file lists were placed above; only cards it dropped go on.
                if (after.cards.count(number))
                    continue;
                PlanCard kept = card;
                kept.grants.clear();
                after.cards.emplace(number, kept);
                // A dropped card that still had grants counts as removed once; one that already
                // had none is carried over silently.
                if (!card.grants.isEmpty()) {
                    ++report.removed;
                    changes.audit << audit(QStringLiteral("import"), number, QString(), cardSummary(card, current),
                                           cardSummary(kept, after));
                }
            }
            for (const auto& [number, card] : after.cards) {
                const auto before = current.cards.find(number);
                if (before == current.cards.end()) {
                    ++report.added;
                    changes.audit << audit(QStringLiteral("import"), number, QString(), QString(),
                                           cardSummary(card, after));
                } else if (!(before->second == card) && listed.contains(number)) {
                    ++report.changed;
                    changes.audit << audit(QStringLiteral("import"), number, QString(),
                                           cardSummary(before->second, current), cardSummary(card, after));
                }
                // Every card of the result is written, changed or not, since the whole card set is
                // replaced.
                changes.cardsToPut << card;
            }
            changes.replaceAllCards = true;
            return changes;
        },
        error);
    if (!changed)
        return std::nullopt;
    return report;
}

std::optional<QByteArray> PlanService::exportText(PlanTextFormat format, QString* error)
{
    // content() applies the folder match, so doors whose files appeared since the last change
    // already get a column.
    const auto plan = content(error);
    if (!plan)
        return std::nullopt;
    PlanTable table;
    QMap<int, int> column;
    for (const PlanDoor& door : plan->doors) {
        // A door's column is its position in doorNames, and the card's grants are rekeyed to that
        // position.
        column.insert(door.id, int(table.doorNames.size()));
        table.doorNames << door.name;
    }
    for (const auto& [number, card] : plan->cards) {
        PlanCard row = card;
        row.grants.clear();
        for (auto grant = card.grants.cbegin(); grant != card.grants.cend(); ++grant)
            row.grants.insert(column.value(grant.key()), grant.value());
        table.cards << row;
    }
    return writePlanText(table, format);
}

std::optional<QStringList> PlanService::grant(const Grant& request, QString* error)
{
    // An empty code means the default function code.
    const auto code = grantCode(request.code.isEmpty() ? DefaultFuncCode : request.code);
    if (!code) {
        *error = QStringLiteral("\"%1\" is no function code (40, 0A, ...)").arg(request.code);
        return std::nullopt;
    }
    // A person who does not fit the code page is refused before the store is touched.
    if (const QString bad = unencodablePerson(request.person.value_or(QString())); !bad.isEmpty()) {
        *error = bad;
        return std::nullopt;
    }
    QStringList granted;
    const bool changed = m_store.change(
        [&](const PlanContent& current, QString* editError) -> std::optional<PlanChanges> {
            const DoorMatch match = matchFolder(current.doors);
            PlanChanges changes = doorChanges(match);
            const PlanContent plan{match.doors, current.cards};
            const auto found = current.cards.find(request.card);
            // A card the plan lacks is created, with no person, dates or grants yet.
            PlanCard card = found != current.cards.end() ? found->second : PlanCard{request.card, {}, {}, {}, {}, {}};
            const PlanCard before = card;
            // Each field changes only when the request gives it; otherwise the card's value stays.
            card.person = request.person.value_or(card.person);
            card.from = request.from.value_or(card.from);
            card.to = request.to.value_or(card.to);
            // The order is checked only when both dates are set; an open start or end passes.
            if (!card.from.isNull() && !card.to.isNull() && card.to < card.from) {
                *editError = QStringLiteral("the card would be valid to a day before it is valid from");
                return std::nullopt;
            }
            for (const QString& name : request.doors) {
                const PlanDoor* door = doorNamed(match.doors, name);
                if (!door) {
                    *editError = unknownDoor(name, match.doors);
                    return std::nullopt;
                }
                // The entry's before value is the code the card had at this door, empty when it
                // had none.
                changes.audit << audit(QStringLiteral("grant"), card.number, door->name, card.grants.value(door->id),
                                       *code);
                card.grants.insert(door->id, *code);
                granted << door->name;
            }
            // A card entry is audited only for a new card or a changed person or date; grants
            // alone get only their own entries.
            if (before.person != card.person || before.from != card.from || before.to != card.to
                || found == current.cards.end())
                changes.audit << audit(QStringLiteral("card"), card.number, QString(),
                                       found == current.cards.end() ? QString() : cardSummary(before, plan),
                                       cardSummary(card, plan));
            changes.cardsToPut << card;
            return changes;
        },
        error);
    if (!changed)
        return std::nullopt;
    return granted;
}

std::optional<QStringList> PlanService::revoke(qint64 number, const QStringList& doors, QString* error)
{
    QStringList revoked;
    const bool changed = m_store.change(
        [&](const PlanContent& current, QString* editError) -> std::optional<PlanChanges> {
            const DoorMatch match = matchFolder(current.doors);
            PlanChanges changes = doorChanges(match);
            const auto found = current.cards.find(number);
            if (found == current.cards.end()) {
                *editError = QStringLiteral("card %1 is not in the plan").arg(cardNumberBothForms(number));
                return std::nullopt;
            }
            PlanCard card = found->second;
            QList<int> ids;
            for (const QString& name : doors) {
                const PlanDoor* door = doorNamed(match.doors, name);
                if (!door) {
                    *editError = unknownDoor(name, match.doors);
                    return std::nullopt;
                }
                ids << door->id;
            }
            // Naming no door revokes every grant the card has.
            if (doors.isEmpty())
                ids = card.grants.keys();
            for (int id : ids) {
                // A named door the card had no grant at is skipped, and it does not appear in the
                // returned names.
                if (!card.grants.contains(id))
                    continue;
                const auto door = std::find_if(match.doors.cbegin(), match.doors.cend(),
                                                    [id](const PlanDoor& d) { return d.id == id; });
                // The door's id stands in for its name when the door is no longer among the
                // matched doors.
                const QString name = door != match.doors.cend() ? door->name : QString::number(id);
                changes.audit << audit(QStringLiteral("revoke"), number, name, card.grants.value(id), QString());
                card.grants.remove(id);
                revoked << name;
            }
            // The card is stored even with no grants left, so it stays in the plan and compile can
            // take it out of the readers.
            changes.cardsToPut << card;
            return changes;
        },
        error);
    if (!changed)
        return std::nullopt;
    return revoked;
}
