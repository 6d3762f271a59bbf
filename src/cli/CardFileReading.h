#pragma once
// Loading a reader data file into a card table for the commands that print it.
#include "data/Table.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <memory>

// Loads the whole file; when it is missing, unreadable or malformed, writes
// "<command>: <path>: <reason>" to `err` and returns false.
bool readCardFile(Table& cards, const QString& path, const QString& codePage, const QString& command,
                  QTextStream& err, vtd::ReadResult* result = nullptr);

// The command line `FILE [--code-page NAME]` of a command that prints a data
// file: the file loaded into a new card table, or nullptr after the read
// error has been written to `err`.
std::unique_ptr<Table> readCardFileArgument(const QCommandLineParser& args, const QString& command,
                                            QTextStream& err, vtd::ReadResult* result = nullptr);
