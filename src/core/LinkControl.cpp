#include "core/LinkControl.h"

LinkControl controlOf(OperationButton button)
{
    switch (button) {
    case OperationButton::btnGetParams:
        return LinkControl::GetParams;
    case OperationButton::btnReadVEK:
        return LinkControl::ReadVEK;
    case OperationButton::btnReadVEKFunc:
        return LinkControl::ReadVEKFunc;
    case OperationButton::btnUpdateCards:
        return LinkControl::UpdateCards;
    case OperationButton::btnChangeCard:
        return LinkControl::ChangeCard;
    case OperationButton::btnDelCard:
        return LinkControl::DelCard;
    case OperationButton::btnSendParams:
        return LinkControl::SendParams;
    case OperationButton::None:
        break;
    }
    // No operation has no control of its own; its button states go with "Read All Cards".
    return LinkControl::ReadVEK;
}

QString operationName(OperationButton button)
{
    switch (button) {
    case OperationButton::btnGetParams:
        return QStringLiteral("Get parameters");
    case OperationButton::btnReadVEK:
        return QStringLiteral("Read All Cards");
    case OperationButton::btnReadVEKFunc:
        return QStringLiteral("Read All functions");
    case OperationButton::btnUpdateCards:
        return QStringLiteral("Update cards");
    case OperationButton::btnChangeCard:
        return QStringLiteral("Change card");
    case OperationButton::btnDelCard:
        return QStringLiteral("Delete card");
    case OperationButton::btnSendParams:
        return QStringLiteral("Set parameters");
    case OperationButton::None:
        break;
    }
    return QString();
}

QString operationNotice(OperationButton button, qint64 serial, const QString& result)
{
    QString text = result.trimmed();
    if (text.startsWith(QLatin1Char('>')))
        text = text.mid(1).trimmed();
    return QStringLiteral("%1 on reader %2: %3").arg(operationName(button)).arg(serial).arg(text);
}
