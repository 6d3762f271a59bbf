/*
 * Parses a command's arguments and reports every usage problem in one form, "<command>: <problem>"
 * then the usage line. It also builds the shared --code-page option and turns an option's text
 * into a bounded number, or into a problem text for the caller to report.
 */
#include "cli/CommandLine.h"

#include "vtd/VtdFormat.h"

bool parseCommandLine(QCommandLineParser& parser, const QStringList& args, const QString& command,
                      const QString& synopsis, int minPositional, int maxPositional, QTextStream& err)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QString problem;
    // The command name goes in front because QCommandLineParser takes the first element as the
    // program name and skips it; without it the first real argument would be lost.
    if (!parser.parse(QStringList{command} + args))
        problem = parser.errorText();
    else if (parser.positionalArguments().size() < minPositional)
        problem = QStringLiteral("missing argument");
    else if (parser.positionalArguments().size() > maxPositional)
        problem = QStringLiteral("too many arguments");
    if (problem.isEmpty())
        return true;
    err << command << ": " << problem << "\nUsage: vek02-cli " << command << ' ' << synopsis << '\n';
    return false;
}

QCommandLineOption codePageOption()
{
    return QCommandLineOption(QStringLiteral("code-page"), QStringLiteral("8-bit code page of the file's texts"),
                              QStringLiteral("NAME"), QString::fromLatin1(vtd::kDefaultCodePage));
}

std::optional<qint64> numberInRange(const QString& text, const char* option, qint64 min, qint64 max,
                                    QString* problem)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // toLongLong fails on empty or non-decimal text, so such text gets the same range message as a
    // number outside [min, max].
    if (ok && number >= min && number <= max)
        return number;
    *problem = QStringLiteral("%1 takes a number from %2 to %3").arg(QLatin1String(option)).arg(min).arg(max);
    return std::nullopt;
}
