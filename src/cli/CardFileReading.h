#pragma once
// Loading a reader data file into a card table for the commands that print it.
#include "data/Table.h"

#include <QTextStream>

// Loads the whole file; when it is missing, unreadable or malformed, writes
// "<command>: <path>: <reason>" to `err` and returns false.
bool readCardFile(Table& cards, const QString& path, const QString& codePage, const QString& command,
                  QTextStream& err, vtd::ReadResult* result = nullptr);
