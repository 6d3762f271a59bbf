// The M:BUS acknowledgement table. An acknowledgement is OK when it contains
// "("; it never advances the step: the data line that follows does.
#include "link/ReplyDispatcher.h"

#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"

void ReplyDispatcher::mbusAcknowledgement(const QString& body)
{
    const OperationContext& c = m_seq.context();
    // OK is decided by MbusReply::isAckOk on the whole body; each case below only names the
    // command in the log.
    const bool ok = MbusReply::isAckOk(body);

    switch (c.OperationStep) {
    case 1:
        logResponse(QStringLiteral("SearchDevice"), ok);
        break;
    case 2:
        logResponse(QStringLiteral("GetParameters"), ok);
        break;
    case 3:
        logResponse(QStringLiteral("GetVersion"), ok);
        break;
    case 4:
        logResponse(QStringLiteral("GetTotalCardNo"), ok);
        break;
    case 5:
        logResponse(QStringLiteral("GetCardID"), ok);
        break;
    case 6:
        logResponse(c.ActiveOperation == OperationButton::btnSendParams
                        ? QStringLiteral("WriteParams")
                        : QStringLiteral("WriteCards"),
                    ok);
        // A refused write frame goes to the shared retry-or-reset path, and the common OK check
        // after the switch then does nothing.
        if (!ok)
            retryWriteOrReset();
        break;
    case 7:
        logResponse(QStringLiteral("Reset request"), ok);
        break;
    default:
        // Steps not listed return here, so an acknowledgement in them is neither logged nor passed
        // on.
        return;
    }
    // An OK hands the current step number to continueAfterAck, which decides what follows; a
    // refusal outside step 6 is only logged.
    if (ok)
        continueAfterAck(Bus::Mbus, c.OperationStep);
}
