#include "cli/ReadersCommand.h"

#include "cli/CliFormat.h"
#include "cli/CommandLine.h"
#include "common/QtStepTimer.h"
#include "common/ScriptedQuestions.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "data/ReaderTable.h"
#include "files/ActiveFolder.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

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

    // The core of the program beside this tool, or one whose active folder is DIR.
    const bool folderGiven = parser.isSet(folderOption);
    const QString programFolder = folderGiven ? QFileInfo(parser.value(folderOption)).absoluteFilePath()
                                              : QCoreApplication::applicationDirPath();
    QtTimerFactory timers;
    ScriptedQuestions questions;
    AppCore core(programFolder, timers, questions);
    QObject::connect(&core.log(), &OperationLog::lineAppended, [&err](const QString& line) { err << line << '\n'; });
    QObject::connect(&core, &AppCore::unexpectedError, [&err](const QString& message) { err << message << '\n'; });
    QString folderSetting;
    if (!folderGiven) {
        core.readSettings();
        folderSetting = core.settings().aVTDFolderPath;
    }
    if (parser.isSet(codePage))
        core.settings().aCodePage = parser.value(codePage);
    const QString folderPath = ActiveFolder::activeFolderPathFor(programFolder, folderSetting);
    if (!QFileInfo(folderPath).isDir()) {
        err << command << ": " << QDir::toNativeSeparators(folderPath) << ": no such folder\n";
        return kExitError;
    }

    QEventLoop loop;
    QObject::connect(&core.tables(), &CoreTables::loadingEnded, &loop, &QEventLoop::quit);
    core.openActiveFolder(folderSetting);
    if (core.LoadingInProgress())
        loop.exec();

    const Table& readers = core.tables().tblVEKReaders();
    using namespace ReaderField;
    const char* columns[] = {VtdFileN, VEKSerial, Version_calc, ASAdr, RelayT_Calc, REX_calc};
    const QString separator = QStringLiteral(";");
    for (int row = 0; row < readers.recordCount(); ++row) {
        QStringList fields;
        for (const char* column : columns)
            fields << cliValueText(readers.valueAt(row, readers.fieldIndex(column)), separator);
        out << fields.join(separator) << '\n';
    }
    return kExitOk;
}
