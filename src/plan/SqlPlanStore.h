#pragma once
// The plan in a SQL database through Qt SQL. Today SQLite (`QSQLITE`, one
// file, by default site.db in the active folder); the statements are standard
// SQL so that a server engine can use the same class with its own driver.
#include "plan/PlanStore.h"

#include <QSqlDatabase>

class SqlPlanStore : public PlanStore {
public:
    // `databasePath`: the SQLite file. `waitMs`: how long a change waits for
    // another program's change to the same plan before it is refused.
    explicit SqlPlanStore(QString databasePath, int waitMs = 5000);
    ~SqlPlanStore() override;

    bool create(QString* error) override;
    bool open(QString* error) override;
    std::optional<PlanContent> read(QString* error) override;
    bool change(const Edit& edit, QString* error) override;
    std::optional<QList<AuditEntry>> history(std::optional<qint64> card, QString* error) override;

    QString path() const { return m_path; }
    // The schema version the database holds (0: none yet; -1: unreadable).
    int schemaVersion();

private:
    bool connect(QString* error);
    bool migrate(QString* error);
    std::optional<PlanContent> readContent(QString* error);
    bool write(const PlanChanges& changes, QString* error);
    bool fail(QString* error, const QString& what, const class QSqlError& sqlError);
    void rollback();

    QString m_path;
    int m_waitMs;
    QString m_connection;
    QSqlDatabase m_db;
};
