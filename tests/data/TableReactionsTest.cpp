// When each of the three reactions runs, and when it must not.
#include "data/CardTable.h"
#include "data/FieldOperations.h"

#include <gtest/gtest.h>

namespace {
// Counts of each reaction's runs; the defaulted == lets a whole expectation be checked in one
// EXPECT_EQ.
struct Counts {
    int rowChange = 0, afterPost = 0, afterDelete = 0;
    bool operator==(const Counts&) const = default;
};

// Lets gtest print Counts readably in failure messages.
void PrintTo(const Counts& c, std::ostream* os)
{
    *os << "{rowChange " << c.rowChange << ", afterPost " << c.afterPost << ", afterDelete "
        << c.afterDelete << "}";
}

class dataTableReactions : public ::testing::Test {
protected:
    // Four rows with IDs 1 to 4. first() runs before the reactions are set, so setup itself counts
    // nothing.
    void SetUp() override
    {
        for (qint32 id = 1; id <= 4; ++id)
            table->appendRecord({{CardField::ID, id}, {CardField::CardNoSaved, id * 10}});
        table->first();
        table->setRowChangeReaction([this] { ++counts.rowChange; });
        table->setAfterPostReaction([this] { ++counts.afterPost; });
        table->setAfterDeleteReaction([this] { ++counts.afterDelete; });
    }

    // Zeroes the counts, runs one step and returns only what that step caused.
    Counts countsOf(const std::function<void(Table&)>& step)
    {
        counts = {};
        step(*table);
        return counts;
    }

    std::unique_ptr<Table> table = makeCardTable();
    Counts counts;
};
} // namespace

TEST_F(dataTableReactions, RunOrNotByOperation)
{
    const int id = table->fieldIndex(CardField::ID);
    // The filter is set here but not turned on; it only takes effect in the "filter on" case.
    table->setFilter([id](const Table& t, int row) { return toInt(t.storedValue(row, id)) > 2; });

    struct Case {
        const char* what;
        std::function<void(Table&)> step;
        Counts expected;
    };
    // The cases run in order on one table, so each starts where the last left off. The appended
    // row 9 is current for the edit, "prior at the first row" follows a first and a prior, and
    // "last" lands on row 9 again.
    const Case cases[] = {
        {"append with values", [](Table& t) { t.appendRecord({{CardField::ID, 9}}); }, {0, 1, 0}},
        {"edit and post", [](Table& t) { setFieldValue(t, CardField::CardHolder, QString("x")); }, {0, 1, 0}},
        {"first", [](Table& t) { t.first(); }, {1, 0, 0}},
        {"first on the first row", [](Table& t) { t.first(); }, {1, 0, 0}},
        {"next", [](Table& t) { t.next(); }, {1, 0, 0}},
        {"prior", [](Table& t) { t.prior(); }, {1, 0, 0}},
        {"prior at the first row", [](Table& t) { t.prior(); }, {0, 0, 0}},
        {"last", [](Table& t) { t.last(); }, {1, 0, 0}},
        {"locate found", [](Table& t) { t.locate(CardField::ID, 2); }, {1, 0, 0}},
        {"locate not found", [](Table& t) { t.locate(CardField::ID, 99); }, {0, 0, 0}},
        {"go to bookmark", [](Table& t) { t.gotoBookmark(t.bookmark()); }, {1, 0, 0}},
        {"delete", [](Table& t) { t.deleteCurrent(); }, {1, 0, 1}},
        {"filter on", [](Table& t) { t.setFiltered(true); }, {1, 0, 0}},
        {"filter off", [](Table& t) { t.setFiltered(false); }, {1, 0, 0}},
        {"clear", [](Table& t) { t.clear(); }, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countsOf(c.step), c.expected) << c.what;
}

TEST_F(dataTableReactions, AppendedRowBecomesCurrentWithoutRowChange)
{
    // Appending makes the new row current; per the cases above only afterPost runs for it.
    table->appendRecord({{CardField::ID, 5}});
    EXPECT_EQ(table->asInt(CardField::ID), 5);
    EXPECT_EQ(counts.rowChange, 0);
}

TEST_F(dataTableReactions, RemovedReactionDoesNotRun)
{
    const auto saved = table->rowChangeReaction();
    // An empty function removes the reaction, so the last() made meanwhile is not counted once the
    // reaction is put back.
    table->setRowChangeReaction({});
    table->last();
    table->setRowChangeReaction(saved);
    EXPECT_EQ(counts.rowChange, 0);
    table->first();
    EXPECT_EQ(counts.rowChange, 1);
}
