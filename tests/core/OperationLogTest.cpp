/*
 * Checks that OperationLog keeps appended lines in order, empty ones included, emits lineAppended
 * once per line, and takes lines through its LogSink base too.
 */
#include "core/OperationLog.h"

#include <gtest/gtest.h>

TEST(OperationLog, AppendsInOrderAndSignalsEachLine)
{
    OperationLog log;
    QStringList seen;
    QObject::connect(&log, &OperationLog::lineAppended, [&](const QString& l) { seen << l; });
    EXPECT_EQ(log.lastLine(), "");

    LogSink& sink = log;
    log.append("> one");
    sink.appendLine("> two");
    log.append("");
    log.append(">> three");

    EXPECT_EQ(log.lines(), QStringList({"> one", "> two", "", ">> three"}));
    EXPECT_EQ(seen, log.lines());
    EXPECT_EQ(log.lastLine(), ">> three");
    // Of the four lines, 2 yields the last two, the empty one among them; 10 yields all four, and
    // 0 none.
    EXPECT_EQ(log.lastLines(2), QStringList({"", ">> three"}));
    EXPECT_EQ(log.lastLines(10), log.lines());
    EXPECT_EQ(log.lastLines(0), QStringList());
}
