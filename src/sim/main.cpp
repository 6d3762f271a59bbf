// vek02-sim: a bus interface and card readers on a pseudo-terminal.
#include "sim/BusSimulator.h"
#include "sim/PseudoTerminal.h"
#include "sim/QuitOnSignal.h"
#include "sim/SimCommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

void printError(const QString& text)
{
    std::fprintf(stderr, "vek02-sim: %s\n", qPrintable(text));
}

// A link left over from an earlier run is replaced; any other file is kept.
bool makeLink(const QString& device, const QString& link)
{
    // Only a symbolic link is removed. A regular file at that path makes QFile::link fail, and
    // that is reported as an error.
    if (QFileInfo(link).isSymLink())
        QFile::remove(link);
    return QFile::link(device, link);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    SimCommandLine commandLine;
    // parse returns false both for a help request and for bad arguments: help exits with 0, bad
    // arguments with 2.
    if (!commandLine.parse(app.arguments())) {
        if (commandLine.helpRequested()) {
            std::fputs(qPrintable(commandLine.helpText()), stdout);
            return 0;
        }
        printError(commandLine.errorText());
        return 2;
    }
    const SimOptions& options = commandLine.options();

    BusSimulator sim(options.config);
    if (!options.statePath.isEmpty()) {
        QString error;
        // A missing state file is not an error. Saving right away creates it, so a path that
        // cannot be written fails at start-up rather than at exit.
        if (QFileInfo::exists(options.statePath) && !sim.loadState(options.statePath, &error)) {
            printError(error);
            return 1;
        }
        sim.setStateFile(options.statePath);
        if (!sim.saveState(&error)) {
            printError(error);
            return 1;
        }
    }

    PseudoTerminal pty;
    QString error;
    if (!pty.open(&error)) {
        printError(error);
        return 1;
    }
    if (!options.linkPath.isEmpty() && !makeLink(pty.devicePath(), options.linkPath)) {
        printError(QStringLiteral("cannot make the link %1").arg(options.linkPath));
        return 1;
    }
    if (!quitOnTerminationSignals()) {
        printError(QStringLiteral("cannot watch for termination signals"));
        return 1;
    }

    QObject::connect(&pty, &PseudoTerminal::received, [&sim](const QByteArray& bytes) { sim.feed(bytes); });
    // The simulator's replies are written straight back to the pseudo-terminal.
    sim.onReply = [&pty](const QByteArray& bytes) { pty.write(bytes); };
    if (options.verbose)
        sim.onTrace = [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };

    // The device path is flushed at once so that a process reading stdout learns it while the
    // simulator keeps running.
    std::printf("%s\n", qPrintable(pty.devicePath()));
    std::fflush(stdout);

    const int result = app.exec();

    // After the event loop ends, the link is removed and the state is saved again, so changes made
    // during the run reach the file.
    if (!options.linkPath.isEmpty())
        QFile::remove(options.linkPath);
    if (!options.statePath.isEmpty() && !sim.saveState(&error)) {
        printError(error);
        return 1;
    }
    return result;
}
