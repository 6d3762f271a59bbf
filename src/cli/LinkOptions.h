#pragma once
// The options of the commands that talk to the bus.
#include "cli/CliCommand.h"
#include "core/LinkEnvironment.h"
#include "link/Bus.h"

#include <QCommandLineParser>
#include <optional>

struct LinkOptions {
    QString port;               // --port NAME|PATH
    std::optional<Bus> bus;     // --bus hlm|mbus: the interface scan is skipped
    std::optional<qint32> serial;
    QString folder;             // --folder DIR, else the current folder
    bool folderGiven = false;
    LinkTimeOuts timeOuts;      // --timeouts P,R,W, --reply-paced
    QString logFile;            // --log FILE, else standard error
    bool yes = false;           // questions answered OK/Yes
    std::optional<int> lastCard; // the answer to the last-card question of an old reader
    bool save = false;          // read-cards: store the read cards
    bool mark = false;          // diff: mark the differing slots for the update
    int waitSeconds = 2;        // search: quiet time after the last answer
    bool stats = false;         // print the time spent and the time the step timers account for
};

// The link options of `args`; on a value that makes no sense, the problem and
// the usage line go to `err` and the result is empty.
std::optional<LinkOptions> readLinkOptions(const CliCommand& command, const QCommandLineParser& args,
                                           QTextStream& err);
// The same for a command that cannot run without --port.
std::optional<LinkOptions> readPortOptions(const CliCommand& command, const QCommandLineParser& args,
                                           QTextStream& err);
