#pragma once
// The account of one import: every line of the file is counted exactly once,
// as taken, as a duplicate, as invalid, as a line without a card (empty
// lines and heading lines) or as a card that found no free slot.
#include <QString>

struct ImportReport {
    int linesRead = 0;
    int taken = 0;
    int duplicates = 0;
    int invalid = 0;
    int withoutCard = 0;
    int notAdded = 0; // the table had no free slot left

    bool accountsForEveryLine() const { return taken + duplicates + invalid + withoutCard + notAdded == linesRead; }
    // The log line given after every import.
    QString logLine() const;
};
