#pragma once
// The plan's schema as numbered migrations: migration n takes a database at
// version n - 1 to version n. The statements use standard SQL types and
// forms, so every engine runs the same list.
#include <QStringList>
#include <vector>

struct PlanMigration {
    int version;
    QStringList statements;
};

const std::vector<PlanMigration>& planMigrations();
// The version the program's schema has: the last migration's.
int currentPlanSchemaVersion();
