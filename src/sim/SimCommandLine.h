#pragma once
#include "sim/SimConfig.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

struct SimOptions {
    SimConfig config;
    QString statePath;
    QString linkPath;
    bool verbose = false;
};

// The command line of vek02-sim:
//   --bus hlm|mbus --reader SERIAL[:SLOTS[:VERSION]] ... [--interface MODEL[:SERIAL]]
//   [--no-signal] [--state FILE] [--link PATH] [--delay MS] [--line-timing]
//   [--fillers N] [--refuse-selects N] [--refuse-writes N] [--refuse-writes-of SERIAL] [--drop-every K]
//   [--delay-every K:MS] [--silent-after N]
// Serial numbers are decimal, versions hexadecimal digits as the reader
// reports them (205 is 2.0.5).
class SimCommandLine {
public:
    SimCommandLine();

    // `arguments` starts with the program name. False on an error (errorText)
    // or when help was asked for (helpRequested).
    bool parse(const QStringList& arguments);

    bool helpRequested() const { return m_help; }
    QString helpText() const { return m_parser.helpText(); }
    QString errorText() const { return m_error; }
    const SimOptions& options() const { return m_options; }

private:
    bool fail(const QString& error);
    bool parseReader(const QString& text);
    bool parseInterface(const QString& text);
    bool parseCount(const QString& option, int* value);
    bool parseDelayEvery();

    QCommandLineParser m_parser;
    SimOptions m_options;
    QString m_error;
    bool m_help = false;
};
