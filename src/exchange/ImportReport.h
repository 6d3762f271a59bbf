#pragma once
// The account of one import: every line of the file is counted exactly once,
// as taken, as a duplicate, as invalid, as a line without a card (empty
// lines and heading lines) or as a card that found no free slot; and the
// slots whose content the import changed.
#include <QString>

struct ImportReport {
    int linesRead = 0;
    int taken = 0;
    int duplicates = 0;
    int invalid = 0;
    int withoutCard = 0;
    int notAdded = 0; // the table had no free slot left
    int changedSlots = 0; // set for change by the import

    bool accountsForEveryLine() const { return taken + duplicates + invalid + withoutCard + notAdded == linesRead; }
    // The log line given after every import.
    QString logLine() const;
};

// "1 slot changed", "12 slots changed".
QString changedSlotsText(int count);
