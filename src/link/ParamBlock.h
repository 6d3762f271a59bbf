#pragma once
#include "common/ParamBlockValues.h"

#include <QString>
#include <QStringList>
#include <optional>

class OperatorQuestions;

// Readers whose software version is above this (2.0.5) have the reader-mode byte.
inline constexpr int FirstVersionWithReaderMode = 0x206;

// The 16 words of a block read on the HLM:BUS as eight 4-byte entries (entry k
// holds words 2k and 2k + 1), or nullopt when an entry is too short.
std::optional<QStringList> paramWordsFromHlmEntries(const QStringList& entries);
// The 16 words of the 64 digits read on the M:BUS.
std::optional<QStringList> paramWordsFromMbusBlock(const QString& block);

// Decodes 16 words read from a reader of the given software version; nullopt
// when a field that every block has is not hexadecimal.
std::optional<ParamBlockValues> decodeParamBlock(const QStringList& words, int readerVersion);
// The 16 words to write (the HLM:BUS writes words 0 to 14). A reader-mode value
// that is empty counts as 0. nullopt when a value cannot be encoded: a mode
// value other than 0 or 1 (after "This is not binary number!") or a master
// card that is no number of at most three bytes.
std::optional<QStringList> encodeParamBlock(const ParamBlockValues& values,
                                            OperatorQuestions& questions);
