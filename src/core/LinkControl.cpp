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
