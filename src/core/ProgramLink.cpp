/*
 * Builds the program's link operations over two ports made by the given factory and the core's
 * timers, questions, log and reader workspace. Hooks are lambdas holding the core by reference, so
 * the core has to outlive the link; settings, flags and timer intervals are read at each hook
 * call. The link's elapsed-clock signals restart and stop the core's elapsed timer.
 */
#include "core/ProgramLink.h"

#include "common/StepTimer.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "link/QtSerialPort.h"
#include "settings/AppSettings.h"

SerialPortFactory qtSerialPorts()
{
    // Each call of the factory makes a new QtSerialPort.
    return [] { return std::make_unique<QtSerialPort>(); };
}

std::unique_ptr<LinkOperations> createProgramLink(AppCore& core, const SerialPortFactory& ports)
{
    LinkHooks hooks;
    hooks.extraPorts = [&core] { return core.settings().aExtraPorts; };
    hooks.lastPortName = [&core] {
        // The settings file is read again before each answer, so a last port written to it since
        // start is seen.
        readLastPortSettings(core.settingsFilePath(), core.settings());
        return core.settings().lastPortName();
    };
    hooks.storeLastPort = [&core](const QString& name) {
        core.settings().aLastPort = name;
        QString error;
        // A failed write goes to the core's unexpectedError; the new port stays set in the
        // settings held in memory.
        if (!writeLastPort(core.settingsFilePath(), name, &error))
            emit core.unexpectedError(error);
    };
    hooks.loadingInProgress = [&core] { return core.LoadingInProgress(); };
    hooks.downloadInProgress = [&core] { return core.DownloadInProgress(); };
    hooks.timeOuts = [&core] {
        const auto interval = [&core](const QString& name) {
            const StepTimer* timer = core.timer(name);
            // A timer the core does not have falls back to the default protocol interval of
            // LinkTimeOuts.
            return timer ? timer->interval() : LinkTimeOuts{}.protocolMs;
        };
        return LinkTimeOuts{interval(AppCore::TSearchVEK), interval(AppCore::TReadCards),
                            interval(AppCore::TWriteCard), core.settings().aReplyPaced};
    };
    // Two ports are taken from the factory, one for each port argument of the link.
    auto link = std::make_unique<LinkOperations>(ports(), ports(), core.timerFactory(), core.questions(),
                                                 core.log(), core.tables().workspace(), std::move(hooks));
    QObject::connect(link.get(), &LinkOperations::elapsedClockStarted, &core, [&core] {
        core.TimeElapsed().reset();
        core.TimeElapsed().start();
    });
    QObject::connect(link.get(), &LinkOperations::elapsedClockStopped, &core,
                     [&core] { core.TimeElapsed().stop(); });
    return link;
}
