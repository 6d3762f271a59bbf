/*
 * Gives each operation button's object name as text, which is the enumerator spelled out. None has
 * no button and gives an empty string.
 */
#include "core/LinkHooks.h"

QString operationButtonName(OperationButton button)
{
    switch (button) {
    case OperationButton::btnGetParams:
        return QStringLiteral("btnGetParams");
    case OperationButton::btnReadVEK:
        return QStringLiteral("btnReadVEK");
    case OperationButton::btnReadVEKFunc:
        return QStringLiteral("btnReadVEKFunc");
    case OperationButton::btnUpdateCards:
        return QStringLiteral("btnUpdateCards");
    case OperationButton::btnChangeCard:
        return QStringLiteral("btnChangeCard");
    case OperationButton::btnDelCard:
        return QStringLiteral("btnDelCard");
    case OperationButton::btnSendParams:
        return QStringLiteral("btnSendParams");
    // None breaks out of the switch, so the empty string below is its result.
    case OperationButton::None:
        break;
    }
    return {};
}
