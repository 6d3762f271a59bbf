#include "cli/ReadersCommand.h"

#include "cli/CliFormat.h"
#include "cli/CommandLine.h"
#include "cli/StreamLog.h"
#include "common/LogSink.h"
#include "common/ScriptedQuestions.h"
#include "core/AppCore.h"
#include "data/CardTable.h"
#include "data/MainWindowReactions.h"
#include "data/ReaderTable.h"
#include "files/ActiveFolder.h"
#include "files/FolderWatch.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

namespace {
// The settings file of the program beside this tool.
QString programSettingsFile()
{
    return settingsFilePathFor(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                               AppCore::platformExeFileName());
}
} // namespace

int ReadersCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("the active folder"),
                                          QStringLiteral("DIR"));
    const QCommandLineOption codePage = codePageOption();
    parser.addOption(folderOption);
    parser.addOption(codePage);
    if (!parseCommandLine(parser, args, command, synopsis(), 0, 0, err))
        return kExitError;

    ReaderFilesState state;
    QString programFolder, folderSetting;
    if (parser.isSet(folderOption)) {
        programFolder = QFileInfo(parser.value(folderOption)).absoluteFilePath();
    } else {
        const AppSettings settings = loadAppSettings(programSettingsFile());
        programFolder = QCoreApplication::applicationDirPath();
        folderSetting = settings.aVTDFolderPath;
        state.codePage = settings.aCodePage;
    }
    if (parser.isSet(codePage))
        state.codePage = parser.value(codePage);

    auto cards = makeCardTable();
    auto readers = makeReaderTable();
    StreamLog log(err);
    ScriptedQuestions questions;
    FilesHooks filesHooks;
    filesHooks.reportError = [&err](const QString& message) { err << message << '\n'; };
    FilesContext context{*cards, *readers, state, log, questions, filesHooks};
    ActiveFolder folder(context, LoadingHooks{}, createFolderWatch());
    folder.setActiveFolder(programFolder, folderSetting);
    if (!QFileInfo(state.ActiveFolderPath).isDir()) {
        err << command << ": " << QDir::toNativeSeparators(state.ActiveFolderPath) << ": no such folder\n";
        return kExitError;
    }

    MainWindowHooks windowHooks;
    windowHooks.activeFolderPath = [&state] { return state.ActiveFolderPath; };
    windowHooks.setCurrentFile = [&state](const QString& fileName) { state.setCurrentFile(fileName); };
    windowHooks.reportError = filesHooks.reportError;
    windowHooks.loadingInProgress = [&folder] { return folder.LoadingInProgress(); };
    MainWindowReactions reactions(*readers, *cards, windowHooks);
    reactions.setCodePage(state.codePage);
    reactions.attach();

    QEventLoop loop;
    QObject::connect(&folder, &ActiveFolder::loadingFinished, &loop, &QEventLoop::quit);
    folder.FillAndSelectVEKTable();
    if (folder.LoadingInProgress())
        loop.exec();

    using namespace ReaderField;
    const char* columns[] = {VtdFileN, VEKSerial, Version_calc, ASAdr, RelayT_Calc, REX_calc};
    const QString separator = QStringLiteral(";");
    for (int row = 0; row < readers->recordCount(); ++row) {
        QStringList fields;
        for (const char* column : columns)
            fields << cliValueText(readers->valueAt(row, readers->fieldIndex(column)), separator);
        out << fields.join(separator) << '\n';
    }
    return kExitOk;
}
