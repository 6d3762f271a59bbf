#include "cli/PrintCommand.h"

#include "cli/CardFileReading.h"
#include "cli/CommandLine.h"
#include "data/CardTable.h"
#include "data/LastCardId.h"
#include "data/ReaderTable.h"
#include "report/CardListReport.h"
#include "report/ReportExport.h"
#include "report/ReportPainter.h"

#include <QFileInfo>
#include <QGuiApplication>

int PrintCommand::execute(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString command = words().join(QLatin1Char(' '));
    QCommandLineParser parser;
    const QCommandLineOption codePage = codePageOption();
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF file to write"), QStringLiteral("OUT"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("CSV file to write"), QStringLiteral("OUT"));
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("text file to write"), QStringLiteral("OUT"));
    const QCommandLineOption templ(QStringLiteral("template"), QStringLiteral("report template"),
                                   QStringLiteral("T.fr3"));
    parser.addOptions({codePage, pdf, csv, text, templ});
    if (!parseCommandLine(parser, args, command, synopsis(), 1, 1, err))
        return kExitError;
    if (!parser.isSet(pdf) && !parser.isSet(csv) && !parser.isSet(text)) {
        err << command << ": give --pdf OUT (or --csv/--text)\n" << "usage: " << command << ' ' << synopsis() << '\n';
        return kExitError;
    }
    if (parser.isSet(pdf) && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << command << ": a PDF needs the graphical application (fonts)\n";
        return kExitError;
    }

    report::CardListReport cardList;
    QString error;
    if (parser.isSet(templ) && !cardList.loadTemplate(parser.value(templ), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }

    const QString file = parser.positionalArguments().constFirst();
    auto cards = makeCardTable();
    if (!readCardFile(*cards, file, parser.value(codePage), command, err))
        return kExitError;
    auto readers = makeReaderTable();
    readers->appendRecord(readerRowFromCarrier(*cards, QFileInfo(file).fileName()));

    cardList.takeLastCardId(updateLastSavedCardId(*cards));
    const auto prepared = cardList.prepare(*cards, *readers, 0, QDateTime::currentDateTime(), &error);
    if (!prepared) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    if (parser.isSet(pdf) && !report::writePdf(*prepared, parser.value(pdf), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    if (parser.isSet(csv) && !report::writeFile(report::exportCsv(*prepared), parser.value(csv), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    if (parser.isSet(text) && !report::writeFile(report::exportText(*prepared), parser.value(text), &error)) {
        err << command << ": " << error << '\n';
        return kExitError;
    }
    out << "Cards=" << cardList.lineCount() << '\n' << "Pages=" << prepared->pageCount << '\n';
    return kExitOk;
}
