// The plan's database: a change is whole or not at all, and a schema the
// program does not know is not touched.
#include "PlanHarness.h"

namespace {

TEST(PlanStore, AChangeThatFailsHalfwayLeavesThePlanAsItWas)
{
    PlanHarness plan;
    plan.door("Front", 1001, {});
    QString error;
    ASSERT_TRUE(plan.service().init(false, &error)) << error.toStdString();
    ASSERT_TRUE(plan.service().grant({100, {"Front"}, {}, QStringLiteral("Anna"), {}, {}}, &error));
    const auto before = plan.store().read(&error);
    const auto auditBefore = plan.service().history(std::nullopt, &error)->size();
    // The audit rows are the last thing a change writes: make them fail.
    ASSERT_TRUE(plan.execute("CREATE TRIGGER audit_fails BEFORE INSERT ON audit BEGIN SELECT RAISE(ABORT, 'forced'); END"));

    // An import and a revoke both fail on the audit insert. Whatever they wrote to the card rows
    // before that insert must be gone too.
    EXPECT_FALSE(plan.service().importText("Card Number\tPerson\tFrom\tTo\tNote\tFront\n200\tBob\t\t\t\tY\n",
                                           PlanTextFormat::Tsv, &error));
    EXPECT_TRUE(error.contains("forced")) << error.toStdString();
    EXPECT_FALSE(plan.service().revoke(100, {}, &error));
    // The cards read back equal those read before both failed changes.
    EXPECT_EQ(plan.store().read(&error)->cards, before->cards);

    ASSERT_TRUE(plan.execute("DROP TRIGGER audit_fails"));
    // With the trigger dropped, the audit has no extra rows, so nothing of the failed changes was
    // kept.
    EXPECT_EQ(plan.service().history(std::nullopt, &error)->size(), auditBefore);
}

TEST(PlanStore, AChangeWaitingForAnotherIsRefusedClearlyWhenItWaitsTooLong)
{
    PlanHarness plan;
    plan.door("Front", 1001, {});
    QString error;
    ASSERT_TRUE(plan.service().init(false, &error)) << error.toStdString();
    // A second store opens the same site.db as another program would.
    SqlPlanStore other(plan.path("site.db"), 100);
    ASSERT_TRUE(other.open(&error)) << error.toStdString();
    // The first change holds the plan's lock while the second one tries.
    bool inner = true;
    // The outer change runs the inner one from its callback while it still holds the lock. The
    // inner one must fail, and its error is copied out for the check.
    ASSERT_TRUE(plan.store().change(
        [&](const PlanContent&, QString*) -> std::optional<PlanChanges> {
            QString otherError;
            inner = other.change([](const PlanContent&, QString*) { return std::optional<PlanChanges>(PlanChanges{}); },
                                 &otherError);
            error = otherError;
            return PlanChanges{};
        },
        nullptr));
    EXPECT_FALSE(inner);
    EXPECT_TRUE(error.contains("being changed by another program")) << error.toStdString();
}

TEST(PlanStore, ASchemaNewerThanTheProgramIsRefused)
{
    PlanHarness plan;
    QString error;
    ASSERT_TRUE(plan.service().init(false, &error)) << error.toStdString();
    // A fresh plan is at schema version 1.
    EXPECT_EQ(plan.store().schemaVersion(), 1);
    ASSERT_TRUE(plan.execute("UPDATE schema_version SET version = 99"));
    SqlPlanStore later(plan.path("site.db"));
    // open fails on the newer version, and the error names the version it found.
    EXPECT_FALSE(later.open(&error));
    EXPECT_TRUE(error.contains("schema version 99")) << error.toStdString();
}

} // namespace
