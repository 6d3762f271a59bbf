#include "cli/VtdNewCommand.h"

#include "cli/CommandLine.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"

#include <QFileInfo>

int VtdNewCommand::execute(const QStringList& args, QTextStream&, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption serialOption(QStringLiteral("serial"), QString(), QStringLiteral("N"),
                                          QStringLiteral("0"));
    const QCommandLineOption forceOption(QStringLiteral("force"));
    parser.addOption(serialOption);
    parser.addOption(forceOption);
    if (!parseCommandLine(parser, args, command, synopsis(), 1, 1, err))
        return kExitError;

    bool ok = false;
    const qint32 serial = parser.value(serialOption).toInt(&ok);
    if (!ok || serial < 0) {
        err << command << ": invalid serial number: " << parser.value(serialOption) << '\n';
        return kExitError;
    }
    const QString path = parser.positionalArguments().constFirst();
    if (QFileInfo::exists(path) && !parser.isSet(forceOption)) {
        err << command << ": " << path << ": file exists (use --force to replace it)\n";
        return kExitError;
    }

    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    setNewFileCarrierDefaults(*cards, serial);
    const vtd::WriteResult saved = saveTable(*cards, path);
    if (!saved.ok) {
        err << command << ": " << path << ": " << saved.error << '\n';
        return kExitError;
    }
    return kExitOk;
}
