#include "plan/PlanMigrations.h"

const std::vector<PlanMigration>& planMigrations()
{
    // Ids are given by the program (the largest + 1, under the plan's write
    // lock), not by an engine's own auto-increment, and dates and times are
    // ISO texts, so the same statements run on every engine.
    static const std::vector<PlanMigration> migrations{
        {1,
         {QStringLiteral("CREATE TABLE plan_revision (id INTEGER NOT NULL PRIMARY KEY, revision INTEGER NOT NULL)"),
          QStringLiteral("INSERT INTO plan_revision (id, revision) VALUES (1, 0)"),
          QStringLiteral("CREATE TABLE doors (id INTEGER NOT NULL PRIMARY KEY, serial BIGINT NOT NULL, "
                         "name VARCHAR(255) NOT NULL)"),
          QStringLiteral("CREATE TABLE cards (card_number BIGINT NOT NULL PRIMARY KEY, person VARCHAR(255) NOT NULL, "
                         "valid_from VARCHAR(10), valid_to VARCHAR(10), note VARCHAR(1000) NOT NULL)"),
          QStringLiteral("CREATE TABLE grants (card_number BIGINT NOT NULL REFERENCES cards (card_number), "
                         "door_id INTEGER NOT NULL REFERENCES doors (id), func_code VARCHAR(2) NOT NULL, "
                         "PRIMARY KEY (card_number, door_id))"),
          QStringLiteral("CREATE TABLE audit (id BIGINT NOT NULL PRIMARY KEY, at_time VARCHAR(24) NOT NULL, "
                         "operator_name VARCHAR(255) NOT NULL, action VARCHAR(32) NOT NULL, card_number BIGINT, "
                         "door VARCHAR(255) NOT NULL, before_value VARCHAR(4000) NOT NULL, "
                         "after_value VARCHAR(4000) NOT NULL)"),
          QStringLiteral("CREATE INDEX audit_by_card ON audit (card_number)")}},
    };
    return migrations;
}

int currentPlanSchemaVersion()
{
    return planMigrations().back().version;
}
