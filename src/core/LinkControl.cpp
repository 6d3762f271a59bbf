/*
 * Maps each link operation to the window control that starts it and to the caption the operator
 * knows it by, and builds the status-bar notice of an operation that fell short. The notice takes
 * its name from operationName, so an operation without a caption gives a notice that starts with "
 * on reader".
 */
#include "core/LinkControl.h"

LinkControl controlOf(Operation operation)
{
    switch (operation) {
    case Operation::GetParameters:
        return LinkControl::GetParams;
    case Operation::ReadCards:
        return LinkControl::ReadVEK;
    case Operation::ReadFunctions:
        return LinkControl::ReadVEKFunc;
    case Operation::UpdateCards:
        return LinkControl::UpdateCards;
    case Operation::WriteCard:
        return LinkControl::ChangeCard;
    case Operation::DeleteCard:
        return LinkControl::DelCard;
    case Operation::SetParameters:
        return LinkControl::SendParams;
    case Operation::Scan:
        return LinkControl::ScanPort;
    case Operation::Search:
        return LinkControl::FindVEK;
    case Operation::None:
        break;
    }
    // No operation has no control of its own; its operation states go with "Read All Cards".
    return LinkControl::ReadVEK;
}

// Each named operation has a fixed caption. None breaks out of the switch and falls through to the
// empty string below.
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
    // The result is a log line, and error lines are written as "> ERROR: ...". The leading '>' and
    // the spaces after it are dropped, so "> ERROR: x" becomes "ERROR: x".
    QString text = result.trimmed();
    if (text.startsWith(QLatin1Char('>')))
        text = text.mid(1).trimmed();
    // For example, ReadCards, serial 1234 and that line give "Read All Cards on reader 1234:
    // ERROR: x".
    return QStringLiteral("%1 on reader %2: %3").arg(operationName(operation)).arg(serial).arg(text);
}
