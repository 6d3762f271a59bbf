#pragma once
#include <QString>
#include <optional>

// The values of a reader's 32-byte parameter block, named like the reader-table
// fields they are stored in: what the link reads and writes, what "Set
// parameters" edits and what the card table's carrier row keeps.
struct ParamBlockValues {
    int ASAdr = 0;  // AS address on the door bus, 0 to 63 (index of the AS list)
    int RelayT = 0; // relay time in half seconds, 0 to 30
    int REX = 0;    // REX function, 0 to 3
    bool FuncVEK_RcvOpenDoor = false; // R contact switched on a received door-opener protocol
    // Reader-mode byte, each 0 or 1; empty for a reader never read.
    std::optional<int> DevMode;      // 0 "standalone", 1 "reader"
    std::optional<int> DevMode_MSB;  // card-number order in reader mode: 0 "LSB", 1 "MSB"
    std::optional<int> IsStandalone; // A-line mode: 0 "check A-line", 1 "NOT check A-line"
    QString FreeProt1, FreeProt2, FreeProt3, FreeProt4; // 4 or 8 hex digits, or empty
    QString MasterCard; // decimal, or empty
};
