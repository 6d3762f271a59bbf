/*
 * Starts the window program. A --version or -v argument prints the version and exits before any Qt
 * object exists. A downloaded copy may hand the start over and end this process first. Otherwise
 * the code sets the application identity and icon, picks the program folder, and builds the core
 * with its timers and dialog questions. It then installs the error reporter and shows the main
 * window, and any pending error report appears once the event loop runs.
 */
#include "app/DialogQuestions.h"
#include "app/ErrorReporter.h"
#include "app/Startup.h"
#include "app/MainWindow.h"
#include "common/QtStepTimer.h"
#include "core/AppCore.h"
#include "about/ProgramIcon.h"
#include "Vek02Version.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // `vek02 --version` answers without a window, or even a display.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0 || qstrcmp(argv[i], "-v") == 0) {
            std::printf("vek02 %s\n", VEK02_VERSION);
            return 0;
        }
    }
    const QString executable = Startup::runningExecutablePath(argv[0]);
    // A value here means the start was handed over, and this process ends with that code.
    if (const auto exitCode = Startup::handOverIfDownloadedCopy(executable, AppCore::platformExeFileName()))
        return *exitCode;

    ReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEK02"));
    QApplication::setApplicationVersion(QStringLiteral(VEK02_VERSION));
    // The name of the installed desktop entry, and the icon it shows.
    QGuiApplication::setDesktopFileName(QLatin1String(Startup::kDesktopFileName));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(programIcon(size)));
    QApplication::setWindowIcon(icon);

    const Startup::ProgramFolder folder = Startup::chooseProgramFolder(
        QFileInfo(executable).absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    QtTimerFactory timers;
    DialogQuestions questions;
    AppCore core(folder.path, timers, questions);
    core.setExecutableFileName(QFileInfo(executable).fileName());
    core.setSelfUpdateAllowed(folder.selfUpdateAllowed);

    ErrorReporter reporter(core, questions);
    reporter.install();
    app.setReporter(&reporter);

    Startup::Windows windows(core, questions);
    questions.setParentWidget(&windows.main());
    QObject::connect(&core, &AppCore::closeRequested, &windows.main(), &QWidget::close);

    windows.main().show();
    // A zero-delay single shot runs only after exec has started the event loop, so the report
    // appears over the shown main window.
    QTimer::singleShot(0, &reporter, &ErrorReporter::showPendingReport);
    return app.exec();
}
