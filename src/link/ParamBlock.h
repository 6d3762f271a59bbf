#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class OperatorQuestions;

// The values of a reader's 32-byte parameter block, named like the reader-table
// fields they are stored in.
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

// Readers whose software version is above this (2.0.5) have the reader-mode byte.
inline constexpr int FirstVersionWithReaderMode = 0x206;

// The 16 words of a block read on the HLM:BUS as eight 4-byte entries (entry k
// holds words 2k and 2k + 1), or nullopt when an entry is too short.
std::optional<QStringList> ParamWordsFromHlmEntries(const QStringList& entries);
// The 16 words of the 64 digits read on the M:BUS.
std::optional<QStringList> ParamWordsFromMbusBlock(const QString& block);

// Decodes 16 words read from a reader of the given software version; nullopt
// when a field that every block has is not hexadecimal.
std::optional<ParamBlockValues> DecodeParamBlock(const QStringList& words, int readerVersion);
// The 16 words to write (the HLM:BUS writes words 0 to 14). A reader-mode value
// that is empty counts as 0. nullopt when a value cannot be encoded: a mode
// value other than 0 or 1 (after "This is not binary number!") or a master
// card that is no number of at most three bytes.
std::optional<QStringList> EncodeParamBlock(const ParamBlockValues& values,
                                            OperatorQuestions& questions);
