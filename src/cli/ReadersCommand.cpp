/*
 * Loads a folder of readers into a full application core, with no window, and either lists the
 * reader rows or runs the reader search. The core is built on the program folder, which is
 * --folder or the tool's own folder, and its log lines and error messages are routed to the error
 * stream. Without --folder the settings are read to find the active folder. Loading can run on
 * after openActiveFolder returns, so a local event loop waits for loadingEnded before the table is
 * read. The list prints six semicolon-separated fields per row, while --find hands the loaded
 * table to findReader.
 */
#include "cli/ReadersCommand.h"

#include "cli/CliFormat.h"
#include "cli/SearchArguments.h"
#include "common/QtStepTimer.h"
#include "common/ScriptedQuestions.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/TableSearchOperations.h"
#include "data/ReaderTable.h"
#include "files/ActiveFolder.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
// --find ITEM [--from FILE] TEXT: the reader search box's search once the
// folder is loaded; prints the file name of the row it makes current.
int findReader(AppCore& core, const SearchField& field, const QString& fromFile, const QString& text,
               const QString& command, QTextStream& out, QTextStream& err)
{
    Table& readers = core.tables().tblVEKReaders();
    // With --from, the row of FILE becomes current; the last argument of the search is then false,
    // so the search moves on from that row.
    if (!fromFile.isEmpty() && !readers.locate(ReaderField::VtdFileN, fromFile)) {
        err << command << ": no reader row with the file " << fromFile << '\n';
        return kExitError;
    }
    // Without --from no row was current: the search starts on the first row
    // and looks at it too.
    if (fromFile.isEmpty())
        readers.first();
    // Anything other than Found ends with kExitNoMatch and prints nothing.
    if (searchReaderTable(core, field, text, fromFile.isEmpty()) != SearchOutcome::Found)
        return kExitNoMatch;
    out << readers.asText(ReaderField::VtdFileN) << '\n';
    return kExitOk;
}
} // namespace

int ReadersCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    const QString folderOption = QStringLiteral("folder");
    const QString codePage = QStringLiteral("code-page");
    const QString findOption = QStringLiteral("find");
    const QString fromOption = QStringLiteral("from");
    // TEXT comes with --find, and only with it.
    if (args.positionalArguments().size() != (args.isSet(findOption) ? 1 : 0))
        return usageError(args.isSet(findOption) ? QStringLiteral("missing argument")
                                                 : QStringLiteral("too many arguments"),
                          err);
    const SearchField* findField = nullptr;
    if (args.isSet(findOption)) {
        findField = searchFieldArgument(readerSearchFields(), args.value(findOption), command, err);
        if (!findField)
            return kExitError;
    }

    // The core of the program beside this tool, or one whose active folder is DIR.
    const bool folderGiven = args.isSet(folderOption);
    // --folder is made absolute, so a relative DIR is resolved against the current directory.
    const QString programFolder = folderGiven ? QFileInfo(args.value(folderOption)).absoluteFilePath()
                                              : QCoreApplication::applicationDirPath();
    QtTimerFactory timers;
    ScriptedQuestions questions;
    AppCore core(programFolder, timers, questions);
    QObject::connect(&core.log(), &OperationLog::lineAppended, [&err](const QString& line) { err << line << '\n'; });
    QObject::connect(&core, &AppCore::unexpectedError, [&err](const QString& message) { err << message << '\n'; });
    QString folderSetting;
    // The settings are read only without --folder; with it, folderSetting stays empty and
    // activeFolderPathFor is given an empty setting.
    if (!folderGiven) {
        core.readSettings();
        folderSetting = core.settings().aVTDFolderPath;
    }
    if (args.isSet(codePage)) {
        // Loading would refuse every file one by one, and print no reader.
        const QString codePageName = args.value(codePage);
        // The name is tested with QStringDecoder before loading; an invalid decoder means Qt knows
        // no code page of that name.
        if (!QStringDecoder(codePageName.toLatin1().constData()).isValid()) {
            err << command << ": --code-page: unknown code page " << codePageName << '\n';
            return kExitError;
        }
        // The code page given replaces the one read from the settings, for the loading that
        // follows.
        core.settings().aCodePage = codePageName;
    }
    // The folder must exist before loading starts; otherwise the command ends with a usage error.
    const QString folderPath = ActiveFolder::activeFolderPathFor(programFolder, folderSetting);
    if (!QFileInfo(folderPath).isDir()) {
        err << command << ": " << QDir::toNativeSeparators(folderPath) << ": no such folder\n";
        return kExitError;
    }

    // The loop is connected before openActiveFolder, so a loadingEnded emitted during that call
    // still quits it. If loading already ended inside the call, loadingInProgress is false and the
    // wait is skipped.
    QEventLoop loop;
    QObject::connect(&core.tables(), &CoreTables::loadingEnded, &loop, &QEventLoop::quit);
    core.openActiveFolder(folderSetting);
    if (core.loadingInProgress())
        loop.exec();

    if (findField)
        return findReader(core, *findField, args.value(fromOption), args.positionalArguments().constFirst(),
                          command, out, err);

    const Table& readers = core.tables().tblVEKReaders();
    using namespace ReaderField;
    // The order of this list is the order of the fields on each output line.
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
