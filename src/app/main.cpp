#include "app/DialogQuestions.h"
#include "app/ErrorReporter.h"
#include "app/Startup.h"
#include "app/TForm1.h"
#include "common/QtStepTimer.h"
#include "core/AppCore.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char* argv[])
{
    const QString executable = Startup::runningExecutablePath(argv[0]);
    if (const auto exitCode = Startup::handOverIfDownloadedCopy(executable, AppCore::platformExeFileName()))
        return *exitCode;

    ReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEK02"));
    QApplication::setApplicationVersion(QStringLiteral("3.0"));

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
    QTimer::singleShot(0, &reporter, &ErrorReporter::showPendingReport);
    return app.exec();
}
