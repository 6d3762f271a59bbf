#include "app/Startup.h"

#include "app/MainWindow.h"
#include "core/AppCore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace Startup {

QString runningExecutablePath(const char* argv0)
{
    // Linux names the running file here, whatever name or link started it.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty())
        return self;
    return QFileInfo(QFile::decodeName(argv0)).absoluteFilePath();
}

std::optional<int> handOverIfDownloadedCopy(const QString& executablePath, const QString& exeFileName,
                                            const HandOver::StartProgram& start,
                                            const HandOver::Options& options)
{
    if (!HandOver::isHandOverName(executablePath))
        return std::nullopt;
    HandOver::run(executablePath, exeFileName, start, options);
    return 0;
}

bool isWritableFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vek02-write-test-XXXXXX")));
    return probe.open();
}

ProgramFolder chooseProgramFolder(const QString& executableFolder, const QString& appDataFolder)
{
    const QString desktopEntry = executableFolder + QStringLiteral("/../share/applications/")
                                 + QLatin1String(kDesktopFileName) + QStringLiteral(".desktop");
    if (!QFileInfo::exists(desktopEntry) && isWritableFolder(executableFolder))
        return {QDir::cleanPath(executableFolder), true};
    QDir().mkpath(appDataFolder);
    return {QDir::cleanPath(appDataFolder), false};
}

Windows::Windows(AppCore& core, OperatorQuestions& questions)
{
    // The main window makes the Settings dialog as the last step of its own
    // creation; the dialogs still to come follow here, in their order.
    m_form1 = std::make_unique<MainWindow>(core, questions);
}

SettingsDialog& Windows::settings()
{
    return *m_form1->settingsDialog();
}

Windows::~Windows() = default;

} // namespace Startup
