#pragma once
// The range check every numeric option of the commands makes, with one wording.
#include <QString>
#include <optional>

// The decimal number `text` of option `option` ("--wait") when it lies in
// [min, max]; otherwise nullopt with `problem` naming the option and its
// range, e.g. "--wait takes a number from 0 to 3600".
std::optional<qint64> numberInRange(const QString& text, const char* option, qint64 min, qint64 max,
                                    QString* problem);
