#include "cli/VtdNewCommand.h"

#include "cli/NumberInRange.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "files/DataFileName.h"
#include "link/Bus.h"

#include <QDir>
#include <QFileInfo>

int VtdNewCommand::execute(const QCommandLineParser& args, QTextStream&, QTextStream& err)
{
    const QString& command = name();
    QString problem;
    const auto serial = numberInRange(args.value(QStringLiteral("serial")), "--serial", 0, MaxMbusSerial, &problem);
    if (!serial) {
        err << command << ": " << problem << '\n';
        return kExitError;
    }
    const QString path = args.positionalArguments().constFirst();
    // A reader's file is known by its name in any letter case: "1.VTD" beside
    // "1.vtd" would be a second file for the same reader.
    const QFileInfo target(path);
    // "..vtd" or "...vtd" would never be loaded as a reader's file.
    if (target.fileName().endsWith(QLatin1String(".vtd"), Qt::CaseInsensitive) && !isReaderFileName(target.fileName())) {
        err << command << ": " << path << ": not a reader file (the name before .vtd is empty or only dots)\n";
        return kExitError;
    }
    const QString existing = existingNameIgnoringCase(target.absolutePath(), target.fileName());
    if ((target.exists() || !existing.isEmpty()) && !args.isSet(QStringLiteral("force"))) {
        err << command << ": " << path << ": file exists";
        if (!existing.isEmpty() && existing != target.fileName())
            err << " as " << existing;
        err << " (use --force to replace it)\n";
        return kExitError;
    }
    // --force replaces the reader's file under the name it already has.
    const QString savePath = existing.isEmpty() ? path : target.absoluteDir().filePath(existing);

    auto cards = makeCardTable();
    fillNewCardTable(*cards);
    setNewFileCarrierDefaults(*cards, qint32(*serial));
    const vtd::WriteResult saved = saveTable(*cards, savePath);
    if (!saved.ok) {
        err << command << ": " << path << ": " << saved.error << '\n';
        return kExitError;
    }
    return kExitOk;
}
