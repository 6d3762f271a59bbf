/*
 * Keeps the site access plan in a SQLite database through Qt SQL, each store on a connection of
 * its own name. `create` or `open` connects and then brings the schema up to the current version
 * in one transaction. `read` takes doors, cards and grants as one snapshot inside a transaction.
 * `change` first takes the write lock, then reads, lets the edit compute `PlanChanges`, writes
 * them and commits, rolling back on any failure. `write` relies on `Statement` for single rows and
 * `BatchInsert` for many, and every failure goes through `fail`, which reports a busy lock
 * separately.
 */
#include "plan/SqlPlanStore.h"

#include "data/FuncCode.h"
#include "plan/PlanMigrations.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <map>

namespace {
// Audit times are stored as UTC text with milliseconds and a trailing Z; `history` parses them
// back with `Qt::ISODateWithMs`.
const char kTimeFormat[] = "yyyy-MM-ddTHH:mm:ss.zzzZ";

// Qt keeps connections in a registry keyed by name, so each store needs its own name; the atomic
// counter keeps names distinct across threads, the first being "vek02-plan-1".
QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("vek02-plan-%1").arg(++counter);
}

// A null date becomes a variant built from the string type alone, which reports `isNull` and so is
// bound as SQL NULL. `Statement::run` leaves such a value as it is; any other date is stored as
// yyyy-MM-dd text.
QVariant dateValue(const QDate& date)
{
    return date.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(date.toString(Qt::ISODate));
}

// A NULL column gives a null `QDate`, which `PlanCard::validOn` reads as unbounded on that side.
QDate dateOf(const QVariant& value)
{
    return value.isNull() ? QDate() : QDate::fromString(value.toString(), Qt::ISODate);
}

// The engine reports that another connection holds the plan's lock.
bool isBusy(const QSqlError& error)
{
    // SQLite's result codes 5 and 6 are SQLITE_BUSY and SQLITE_LOCKED.
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

// A prepared statement run once per bound row.
class Statement {
public:
    // The prepare result is kept so that `run` returns false without executing; `error()` then
    // reports the prepare failure.
    Statement(QSqlDatabase& db, const QString& sql) : m_query(db)
    {
        m_query.setForwardOnly(true);
        m_prepared = m_query.prepare(sql);
    }
    bool run(const QVariantList& values)
    {
        if (!m_prepared)
            return false;
        // A null text would be stored as SQL NULL: the texts of the plan are
        // empty rather than missing; NULL is bound only as a null QVariant.
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values[i];
            // A string variant made from a null `QString` does not report `isNull`, but its text
            // is null, so it is bound as an empty text. A variant built from the type alone, as
            // `dateValue` makes it, does report `isNull` and is bound as NULL.
            const bool nullText = value.typeId() == QMetaType::QString && !value.isNull() && value.toString().isNull();
            m_query.bindValue(i, nullText ? QVariant(QStringLiteral("")) : value);
        }
        return m_query.exec();
    }
    QSqlQuery& query() { return m_query; }
    QSqlError error() const { return m_query.lastError(); }

private:
    QSqlQuery m_query;
    bool m_prepared = false;
};

// Rows inserted many to a statement (INSERT ... VALUES (...), (...)), which
// costs a fraction of one statement a row for the large changes: an import,
// the audit of a first compile.
class BatchInsert {
public:
    static constexpr int kRowsPerStatement = 64;

    // `m_values` is one flat list, so every row passed to `add` must hold exactly `columns`
    // values, or the rows would shift.
    BatchInsert(QSqlDatabase& db, QString target, int columns) : m_db(db), m_target(std::move(target)), m_columns(columns) {}
    bool add(const QVariantList& row)
    {
        m_values += row;
        // Values are only buffered until 64 rows are there; the 64th row triggers a flush. With 5
        // columns, that is the 320th value.
        return m_values.size() < m_columns * kRowsPerStatement || flush();
    }
    bool flush()
    {
        // Integer division gives the row count; `flush` is also called at the end with a partial
        // batch.
        const int rows = int(m_values.size()) / m_columns;
        if (rows == 0)
            return true;
        // Full batches share one statement, prepared once and reused. The partial batch is
        // prepared again only when its row count differs from the last one. For example, 130 cards
        // flush twice with 64 rows each, and the final flush prepares a statement of 2 tuples.
        const bool full = rows == kRowsPerStatement;
        std::unique_ptr<Statement>& statement = full ? m_full : m_rest;
        if (!statement || (!full && rows != m_restRows)) {
            const QString tuple = QLatin1Char('(') + QStringList(m_columns, QStringLiteral("?")).join(QLatin1Char(','))
                                  + QLatin1Char(')');
            statement = std::make_unique<Statement>(m_db, QStringLiteral("INSERT INTO %1 VALUES %2")
                                                              .arg(m_target, QStringList(rows, tuple).join(QLatin1Char(','))));
            if (!full)
                m_restRows = rows;
        }
        // The error is taken before the buffer is cleared, and the buffer is cleared whether or
        // not the run succeeded.
        const bool ok = statement->run(m_values);
        m_error = statement->error();
        m_values.clear();
        return ok;
    }
    QSqlError error() const { return m_error; }

private:
    QSqlDatabase& m_db;
    QString m_target;
    int m_columns;
    QVariantList m_values;
    std::unique_ptr<Statement> m_full, m_rest;
    int m_restRows = -1;
    QSqlError m_error;
};
} // namespace

// Nothing touches the database here; the connection is registered in `connect`.
SqlPlanStore::SqlPlanStore(QString databasePath, int waitMs)
    : m_path(std::move(databasePath)), m_waitMs(waitMs), m_connection(newConnectionName())
{
}

// Qt warns about a connection still in use unless every `QSqlDatabase` copy is released before
// `removeDatabase`, so `m_db` is reset first.
SqlPlanStore::~SqlPlanStore()
{
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

// Always returns false so that callers can write `return fail(...)`. A null `error` is allowed,
// and a busy lock gets its own message instead of the engine's text.
bool SqlPlanStore::fail(QString* error, const QString& what, const QSqlError& sqlError)
{
    if (error) {
        *error = isBusy(sqlError)
                     ? QStringLiteral("the plan %1 is being changed by another program; nothing was changed, try again")
                           .arg(m_path)
                     : QStringLiteral("%1: %2: %3").arg(m_path, what, sqlError.text());
    }
    return false;
}

void SqlPlanStore::rollback()
{
    m_db.rollback();
}

// Calling again on an open connection does nothing. The busy timeout makes SQLite wait `m_waitMs`
// for another writer's lock before it reports busy.
bool SqlPlanStore::connect(QString* error)
{
    if (m_db.isValid() && m_db.isOpen())
        return true;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        if (error)
            *error = QStringLiteral("the SQLite driver of Qt SQL is not installed (package libqt6sql6-sqlite)");
        return false;
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(m_path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_waitMs));
    if (!m_db.open())
        return fail(error, QStringLiteral("cannot open"), m_db.lastError());
    return true;
}

// Returns 0 when the table is missing or has no row, and -1 when the select fails; `migrate`
// refuses -1.
int SqlPlanStore::schemaVersion()
{
    if (!m_db.tables().contains(QStringLiteral("schema_version")))
        return 0;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT version FROM schema_version")))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

// Everything runs in one transaction, so a failed migration leaves the schema as it was before.
bool SqlPlanStore::migrate(QString* error)
{
    if (!m_db.transaction())
        return fail(error, QStringLiteral("cannot begin a transaction"), m_db.lastError());
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))) {
        rollback();
        return fail(error, QStringLiteral("cannot make the schema version table"), query.lastError());
    }
    // The version is read before the seed row is inserted; a table just made is empty, so this
    // reads 0 and then a row holding 0 is added.
    int version = schemaVersion();
    if (query.exec(QStringLiteral("SELECT COUNT(*) FROM schema_version")) && query.next()
        && query.value(0).toInt() == 0 && !query.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"))) {
        rollback();
        return fail(error, QStringLiteral("cannot make the schema version table"), query.lastError());
    }
    // A database made by a newer schema than this program knows is refused, not changed.
    if (version > currentPlanSchemaVersion() || version < 0) {
        rollback();
        if (error)
            *error = QStringLiteral("%1: the plan's schema version %2 is not one this program knows (up to %3)")
                         .arg(m_path)
                         .arg(version)
                         .arg(currentPlanSchemaVersion());
        return false;
    }
    // Migrations run in list order, skipping those at or below the stored version, and each one
    // records its own version. For example, stored version 1 with migrations 1, 2 and 3 runs 2 and
    // then 3, ending at 3.
    for (const PlanMigration& migration : planMigrations()) {
        if (migration.version <= version)
            continue;
        for (const QString& statement : migration.statements) {
            if (!query.exec(statement)) {
                rollback();
                return fail(error, QStringLiteral("migration %1").arg(migration.version), query.lastError());
            }
        }
        query.prepare(QStringLiteral("UPDATE schema_version SET version = ?"));
        query.bindValue(0, migration.version);
        if (!query.exec()) {
            rollback();
            return fail(error, QStringLiteral("migration %1").arg(migration.version), query.lastError());
        }
        version = migration.version;
    }
    if (!m_db.commit()) {
        // The commit error is saved first, because the rollback would replace `lastError`.
        const QSqlError commitError = m_db.lastError();
        rollback();
        return fail(error, QStringLiteral("cannot commit the schema"), commitError);
    }
    return true;
}

bool SqlPlanStore::create(QString* error)
{
    // A zero-byte file counts as no plan, so it may be initialised.
    if (QFileInfo(m_path).exists() && QFileInfo(m_path).size() > 0) {
        if (error)
            *error = QStringLiteral("%1: a plan exists already").arg(m_path);
        return false;
    }
    return connect(error) && migrate(error);
}

bool SqlPlanStore::open(QString* error)
{
    // SQLite would create a missing file on open; this check keeps `open` from silently starting
    // an empty plan.
    if (!QFileInfo(m_path).isFile()) {
        if (error)
            *error = QStringLiteral("%1: no plan there (vek02-cli plan init makes one)").arg(m_path);
        return false;
    }
    return connect(error) && migrate(error);
}

// Expects an open connection; callers wrap it in a transaction so that the three selects see one
// state.
std::optional<PlanContent> SqlPlanStore::readContent(QString* error)
{
    PlanContent content;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, serial, name FROM doors ORDER BY id"))) {
        fail(error, QStringLiteral("cannot read the doors"), query.lastError());
        return std::nullopt;
    }
    while (query.next())
        content.doors << PlanDoor{query.value(0).toInt(), query.value(1).toLongLong(), query.value(2).toString()};
    if (!query.exec(QStringLiteral("SELECT card_number, person, valid_from, valid_to, note FROM cards"))) {
        fail(error, QStringLiteral("cannot read the cards"), query.lastError());
        return std::nullopt;
    }
    while (query.next()) {
        PlanCard card{query.value(0).toLongLong(), query.value(1).toString(), dateOf(query.value(2)),
                      dateOf(query.value(3)), query.value(4).toString(), {}};
        // The end hint only saves time when numbers arrive in ascending order; the map stays
        // ordered either way.
        content.cards.emplace_hint(content.cards.end(), card.number, std::move(card));
    }
    // The default code, which most grants hold, comes back as NULL: a NULL is
    // handed over as it is, a text is converted anew for every row.
    query.prepare(QStringLiteral(
        "SELECT card_number, door_id, CASE WHEN func_code = ? THEN NULL ELSE func_code END FROM grants"));
    // The default code is bound so that the comparison runs in SQL.
    query.bindValue(0, DefaultFuncCode);
    if (!query.exec()) {
        fail(error, QStringLiteral("cannot read the grants"), query.lastError());
        return std::nullopt;
    }
    // A card's grants come one after the other: they are gathered in a plain
    // map and handed to the card at once, which costs a fraction of putting
    // each into the card's shared map.
    auto card = content.cards.end();
    // `handOver` moves the gathered grants into a card whose map is still empty, and merges them
    // into one that already holds grants. That merge is needed when a card's grants arrive in more
    // than one run.
    std::map<int, QString> gathered;
    const auto handOver = [&] {
        if (card == content.cards.end())
            return;
        if (card->second.grants.isEmpty())
            card->second.grants = QMap<int, QString>(std::move(gathered));
        else
            for (const auto& [door, code] : gathered)
                card->second.grants.insert(door, code);
        gathered.clear();
    };
    while (query.next()) {
        const qint64 number = query.value(0).toLongLong();
        // On a new card number, the previous card is handed over. Grant rows whose number has no
        // card are skipped; `card` stays at `end`, so each of their rows looks the card up again.
        if (card == content.cards.end() || card->first != number) {
            handOver();
            card = content.cards.find(number);
            if (card == content.cards.end())
                continue;
        }
        // qint64 to int is a plain cast; toInt() goes through the type system.
        gathered.emplace_hint(gathered.end(), int(query.value(1).toLongLong()),
                              query.isNull(2) ? DefaultFuncCode : query.value(2).toString());
    }
    handOver();
    return content;
}

std::optional<PlanContent> SqlPlanStore::read(QString* error)
{
    // The transaction gives the reads one snapshot. The commit's result is ignored, since nothing
    // was written.
    if (!m_db.transaction()) {
        fail(error, QStringLiteral("cannot begin a transaction"), m_db.lastError());
        return std::nullopt;
    }
    auto content = readContent(error);
    m_db.commit();
    return content;
}

// Runs inside the caller's transaction and never rolls back itself; `change` rolls back when this
// returns false.
bool SqlPlanStore::write(const PlanChanges& changes, QString* error)
{
    Statement updateDoor(m_db, QStringLiteral("UPDATE doors SET serial = ?, name = ? WHERE id = ?"));
    Statement insertDoor(m_db, QStringLiteral("INSERT INTO doors (id, serial, name) VALUES (?, ?, ?)"));
    for (const PlanDoor& door : changes.doorsToPut) {
        // A door is stored as update-then-insert: a new door id matches no row, `numRowsAffected`
        // is 0, and the insert adds it.
        if (!updateDoor.run({door.serial, door.name, door.id}))
            return fail(error, QStringLiteral("cannot store door %1").arg(door.name), updateDoor.error());
        if (updateDoor.query().numRowsAffected() == 0 && !insertDoor.run({door.id, door.serial, door.name}))
            return fail(error, QStringLiteral("cannot store door %1").arg(door.name), insertDoor.error());
    }
    QSqlQuery query(m_db);
    // Grants are deleted before the cards they refer to.
    if (changes.replaceAllCards
        && (!query.exec(QStringLiteral("DELETE FROM grants")) || !query.exec(QStringLiteral("DELETE FROM cards"))))
        return fail(error, QStringLiteral("cannot replace the cards"), query.lastError());

    Statement deleteGrants(m_db, QStringLiteral("DELETE FROM grants WHERE card_number = ?"));
    Statement deleteCard(m_db, QStringLiteral("DELETE FROM cards WHERE card_number = ?"));
    const auto removeCard = [&](qint64 number) {
        if (!deleteGrants.run({number}))
            return fail(error, QStringLiteral("cannot remove card %1").arg(number), deleteGrants.error());
        if (!deleteCard.run({number}))
            return fail(error, QStringLiteral("cannot remove card %1").arg(number), deleteCard.error());
        return true;
    };
    for (qint64 number : changes.cardsToRemove)
        if (!removeCard(number))
            return false;
    // Without full replacement, each card to put is removed first so that its old grants go with
    // it. With replacement, both tables are already empty.
    if (!changes.replaceAllCards)
        for (const PlanCard& card : changes.cardsToPut)
            if (!removeCard(card.number))
                return false;
    BatchInsert insertCard(m_db, QStringLiteral("cards (card_number, person, valid_from, valid_to, note)"), 5);
    BatchInsert insertGrant(m_db, QStringLiteral("grants (card_number, door_id, func_code)"), 3);
    for (const PlanCard& card : changes.cardsToPut) {
        if (!insertCard.add({card.number, card.person, dateValue(card.from), dateValue(card.to), card.note}))
            return fail(error, QStringLiteral("cannot store the cards"), insertCard.error());
        for (auto grant = card.grants.cbegin(); grant != card.grants.cend(); ++grant)
            if (!insertGrant.add({card.number, grant.key(), grant.value()}))
                return fail(error, QStringLiteral("cannot store the grants"), insertGrant.error());
    }
    // The last partial batches are flushed; without this, up to 63 rows of each kind would be
    // lost.
    if (!insertCard.flush())
        return fail(error, QStringLiteral("cannot store the cards"), insertCard.error());
    if (!insertGrant.flush())
        return fail(error, QStringLiteral("cannot store the grants"), insertGrant.error());

    if (changes.audit.isEmpty())
        return true;
    if (!query.exec(QStringLiteral("SELECT MAX(id) FROM audit")) || !query.next())
        return fail(error, QStringLiteral("cannot read the audit trail"), query.lastError());
    // On an empty audit table, MAX gives NULL, which converts to 0, so ids start at 1 and continue
    // upward from the highest stored id.
    qint64 nextId = query.value(0).toLongLong() + 1;
    BatchInsert insertAudit(m_db, QStringLiteral("audit (id, at_time, operator_name, action, card_number, door, "
                                                 "before_value, after_value)"),
                            8);
    // The rows of one change mostly share their time: it is put into words once.
    QDateTime time;
    QString timeText;
    for (const AuditEntry& entry : changes.audit) {
        // A missing card becomes a null `LongLong` variant, stored as NULL.
        const QVariant card = entry.card ? QVariant(*entry.card) : QVariant(QMetaType(QMetaType::LongLong));
        // The time is turned into text again only when an entry's time differs from the previous
        // entry's.
        if (timeText.isNull() || entry.time != time) {
            time = entry.time;
            timeText = time.toUTC().toString(QLatin1String(kTimeFormat));
        }
        if (!insertAudit.add({nextId++, timeText, entry.operatorName,
                              entry.action, card, entry.door, entry.before, entry.after}))
            return fail(error, QStringLiteral("cannot append to the audit trail"), insertAudit.error());
    }
    if (!insertAudit.flush())
        return fail(error, QStringLiteral("cannot append to the audit trail"), insertAudit.error());
    return true;
}

// The edit sees the plan as it stands under the lock. It returns the changes to write, or nullopt
// with its own error, which rolls the change back.
bool SqlPlanStore::change(const Edit& edit, QString* error)
{
    if (!m_db.transaction())
        return fail(error, QStringLiteral("cannot begin a transaction"), m_db.lastError());
    // The first statement writes, so the transaction holds the plan's write
    // lock before it reads: two changes at once run one after the other, and
    // neither decides on a reading the other is about to change.
    QSqlQuery lock(m_db);
    // Each change raises the revision in row 1 of `plan_revision` by one.
    if (!lock.exec(QStringLiteral("UPDATE plan_revision SET revision = revision + 1 WHERE id = 1"))) {
        const QSqlError lockError = lock.lastError();
        rollback();
        return fail(error, QStringLiteral("cannot lock the plan"), lockError);
    }
    const auto current = readContent(error);
    if (!current) {
        rollback();
        return false;
    }
    const auto changes = edit(*current, error);
    if (!changes || !write(*changes, error)) {
        rollback();
        return false;
    }
    if (!m_db.commit()) {
        const QSqlError commitError = m_db.lastError();
        rollback();
        return fail(error, QStringLiteral("cannot commit"), commitError);
    }
    return true;
}

// Entries come in id order, which is the order they were appended; with `card` given, only that
// card's rows come.
std::optional<QList<AuditEntry>> SqlPlanStore::history(std::optional<qint64> card, QString* error)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString columns = QStringLiteral(
        "SELECT at_time, operator_name, action, card_number, door, before_value, after_value FROM audit");
    const bool ok = card ? (query.prepare(columns + QStringLiteral(" WHERE card_number = ? ORDER BY id")),
                            query.bindValue(0, *card), query.exec())
                         : query.exec(columns + QStringLiteral(" ORDER BY id"));
    if (!ok) {
        fail(error, QStringLiteral("cannot read the audit trail"), query.lastError());
        return std::nullopt;
    }
    QList<AuditEntry> entries;
    while (query.next()) {
        AuditEntry entry;
        entry.time = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs);
        entry.operatorName = query.value(1).toString();
        entry.action = query.value(2).toString();
        // A NULL card number leaves `entry.card` unset, matching how `write` stored it.
        if (!query.value(3).isNull())
            entry.card = query.value(3).toLongLong();
        entry.door = query.value(4).toString();
        entry.before = query.value(5).toString();
        entry.after = query.value(6).toString();
        entries << entry;
    }
    return entries;
}
