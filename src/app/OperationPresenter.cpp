/*
 * Turns an operation's progress report into the caption and enabled state of its button, and gives
 * each operation the name used for its button and for notices. presentOperation() is the only
 * place that chooses between the "Abort" caption and the operation's own name. operationNotice()
 * builds on operationName() to make one line about one reader.
 */
#include "app/OperationPresenter.h"

OperationView presentOperation(const OperationReport& report)
{
    // The caption is left as default-constructed when the report has no running flag: true means
    // "Abort", false means the operation's own name.
    OperationView view;
    // While it runs, the operation's button aborts it.
    if (report.running)
        view.caption = *report.running ? QStringLiteral("Abort") : operationName(report.operation);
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
    // None, and any value not listed, falls through to the empty string.
    case Operation::None:
        break;
    }
    return QString();
}

// Example: operationNotice(ReadCards, 1234, "  > done ") trims to "> done", drops the '>' and
// trims again, giving "Read All Cards on reader 1234: done".
QString operationNotice(Operation operation, qint64 serial, const QString& result)
{
    QString text = result.trimmed();
    if (text.startsWith(QLatin1Char('>')))
        text = text.mid(1).trimmed();
    return QStringLiteral("%1 on reader %2: %3").arg(operationName(operation)).arg(serial).arg(text);
}
