#include "presenter/OperationPresenter.h"

namespace {
QString withoutMark(const QString& line)
{
    // Log lines are marked ">" or ">>" (a reply's own line); a notice is no log line.
    QString text = line.trimmed();
    while (text.startsWith(QLatin1Char('>')))
        text = text.mid(1).trimmed();
    return text;
}
} // namespace

OperationView presentOperation(const OperationReport& report)
{
    OperationView view;
    // While it runs, the operation's button aborts it. Shown on another
    // reader, the button names the reader whose run it aborts, so it never
    // reads as that reader's own.
    if (report.running) {
        const bool running = *report.running;
        const bool elsewhere = report.runSerial != 0 && report.shownSerial != report.runSerial;
        view.caption = !running   ? operationName(report.operation)
                       : elsewhere ? QStringLiteral("Abort %1").arg(report.runSerial)
                                   : QStringLiteral("Abort");
        view.abortHint = !running ? QString()
                         : report.runSerial
                             ? QStringLiteral("Abort %1 on reader %2").arg(operationName(report.operation)).arg(report.runSerial)
                             : QStringLiteral("Abort %1").arg(operationName(report.operation));
    }
    view.enabled = report.available;
    return view;
}

QString operationName(Operation operation)
{
    switch (operation) {
    case Operation::GetParameters:
        return QStringLiteral("Get parameters");
    case Operation::ReadCards:
        return QStringLiteral("Read All Cards");
    case Operation::ReadFunctions:
        return QStringLiteral("Read All functions");
    case Operation::UpdateCards:
        return QStringLiteral("Update cards");
    case Operation::WriteCard:
        return QStringLiteral("Change card");
    case Operation::DeleteCard:
        return QStringLiteral("Delete card");
    case Operation::SetParameters:
        return QStringLiteral("Set parameters");
    case Operation::Scan:
        return QStringLiteral("Scan Port");
    case Operation::Search:
        return QStringLiteral("Check VEK status");
    case Operation::None:
        break;
    }
    return QString();
}

QString operationNotice(Operation operation, qint64 serial, const QString& result)
{
    return QStringLiteral("%1 on reader %2: %3").arg(operationName(operation)).arg(serial).arg(withoutMark(result));
}

QString updateCheckOutcome(const QStringList& lines)
{
    // The last line before the check's closing line says what came of it;
    // a saved version is followed by its folder on a line of its own.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString line = withoutMark(lines[i]);
        if (line.isEmpty() || line.startsWith(QStringLiteral("Download completed.")))
            continue;
        if (i > 0 && withoutMark(lines[i - 1]) == QStringLiteral("New version saved in:"))
            return QStringLiteral("New version saved in: ") + line;
        return QStringLiteral("New version: ") + line;
    }
    return QString();
}
