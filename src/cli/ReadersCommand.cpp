#include "cli/ReadersCommand.h"

#include "cli/CliFormat.h"
#include "cli/CommandLine.h"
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
    if (!fromFile.isEmpty() && !readers.locate(ReaderField::VtdFileN, fromFile)) {
        err << command << ": no reader row with the file " << fromFile << '\n';
        return kExitError;
    }
    // Without --from no row was current: the search starts on the first row
    // and looks at it too.
    if (fromFile.isEmpty())
        readers.first();
    if (searchReaderTable(core, field, text, fromFile.isEmpty()) != SearchOutcome::Found)
        return kExitNoMatch;
    out << readers.asText(ReaderField::VtdFileN) << '\n';
    return kExitOk;
}
} // namespace

int ReadersCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("the active folder"),
                                          QStringLiteral("DIR"));
    const QCommandLineOption codePage = codePageOption();
    const QCommandLineOption findOption(QStringLiteral("find"), QStringLiteral("the field list's item to search"),
                                        QStringLiteral("ITEM"));
    const QCommandLineOption fromOption(QStringLiteral("from"), QStringLiteral("the file of the current row"),
                                        QStringLiteral("FILE"));
    parser.addOption(folderOption);
    parser.addOption(codePage);
    parser.addOptions({findOption, fromOption});
    if (!parseCommandLine(parser, args, command, synopsis(), 0, 1, err))
        return kExitError;
    // TEXT comes with --find, and only with it.
    if (parser.positionalArguments().size() != (parser.isSet(findOption) ? 1 : 0)) {
        err << command << ": " << (parser.isSet(findOption) ? "missing argument" : "too many arguments")
            << "\nUsage: vek02-cli " << command << ' ' << synopsis() << '\n';
        return kExitError;
    }
    const SearchField* findField = nullptr;
    if (parser.isSet(findOption)) {
        findField = searchFieldArgument(readerSearchFields(), parser.value(findOption), command, err);
        if (!findField)
            return kExitError;
    }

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
    if (parser.isSet(codePage)) {
        // Loading would refuse every file one by one, and print no reader.
        const QString name = parser.value(codePage);
        if (!QStringDecoder(name.toLatin1().constData()).isValid()) {
            err << command << ": --code-page: unknown code page " << name << '\n';
            return kExitError;
        }
        core.settings().aCodePage = name;
    }
    const QString folderPath = ActiveFolder::activeFolderPathFor(programFolder, folderSetting);
    if (!QFileInfo(folderPath).isDir()) {
        err << command << ": " << QDir::toNativeSeparators(folderPath) << ": no such folder\n";
        return kExitError;
    }

    QEventLoop loop;
    QObject::connect(&core.tables(), &CoreTables::loadingEnded, &loop, &QEventLoop::quit);
    core.openActiveFolder(folderSetting);
    if (core.loadingInProgress())
        loop.exec();

    if (findField)
        return findReader(core, *findField, parser.value(fromOption), parser.positionalArguments().constFirst(),
                          command, out, err);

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
