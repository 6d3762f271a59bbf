/*
 * Builds the card list report of one data file and writes it as PDF, CSV or text, or any mix of
 * these, as the options ask. The card file is read into a new card table, and a reader table of
 * one row is made from that file. An optional template is loaded first, the report is prepared
 * once, and then it is exported to each output asked for. Each failure writes the command name and
 * the error to the error stream and ends with kExitError.
 */
#include "cli/PrintCommand.h"

#include "cli/CardFileReading.h"
#include "data/CardTable.h"
#include "data/LastCardId.h"
#include "data/ReaderTable.h"
#include "report/CardListReport.h"
#include "report/ReportExport.h"
#include "report/ReportPainter.h"

#include <QFileInfo>
#include <QGuiApplication>

int PrintCommand::execute(const QCommandLineParser& args, QTextStream& out, QTextStream& err)
{
    const QString& command = name();
    const QString codePage = QStringLiteral("code-page");
    const QString pdf = QStringLiteral("pdf");
    const QString csv = QStringLiteral("csv");
    const QString text = QStringLiteral("text");
    const QString templ = QStringLiteral("template");
    // At least one output must be given, so a --template alone is a usage error.
    if (!args.isSet(pdf) && !args.isSet(csv) && !args.isSet(text))
        return usageError(QStringLiteral("give --pdf OUT (or --csv/--text)"), err);
    // Only a PDF needs the graphical application, and this is checked before any file is read; CSV
    // and text run without it.
    if (args.isSet(pdf) && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << command << ": a PDF needs the graphical application (fonts)\n";
        return kExitError;
    }

    report::CardListReport cardList;
    QString error;
    if (args.isSet(templ) && !cardList.loadTemplate(args.value(templ), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }

    const QString file = args.positionalArguments().constFirst();
    auto cards = makeCardTable();
    if (!readCardFile(*cards, file, args.value(codePage), command, err))
        return kExitError;
    auto readers = makeReaderTable();
    // The reader table gets one row made from the card file, named by the file's name without its
    // folder.
    readers->appendRecord(readerRowFromCarrier(*cards, QFileInfo(file).fileName()));

    // The result of updateLastSavedCardId is handed to the report before prepare(), so the
    // prepared list is built with it.
    cardList.takeLastCardId(updateLastSavedCardId(*cards));
    const auto prepared = cardList.prepare(*cards, *readers, 0, QDateTime::currentDateTime(), &error);
    if (!prepared) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    // Outputs are written in the order PDF, CSV, text, and the first one that fails stops the
    // command; any output written before it stays on disk.
    if (args.isSet(pdf) && !report::writePdf(*prepared, args.value(pdf), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    if (args.isSet(csv) && !report::writeFile(report::exportCsv(*prepared), args.value(csv), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    if (args.isSet(text) && !report::writeFile(report::exportText(*prepared), args.value(text), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    // The counts are printed only after every output asked for has been written.
    out << "Cards=" << cardList.lineCount() << '\n' << "Pages=" << prepared->pageCount << '\n';
    return kExitOk;
}
