// The HLM:BUS acknowledgement table: what an acknowledgement ("1" is OK) does
// in each step.
#include "link/ReplyDispatcher.h"

#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"

void ReplyDispatcher::hlmAcknowledgement(const QString& body)
{
    OperationContext& c = m_seq.context();
    const bool ok = HlmReply::isAckOk(body);
    const QString init = QStringLiteral("InitHLMBUS");
    const QString selMem = QStringLiteral("SelMemAccess");
    const QString selSub = QStringLiteral("SelSubPage");

    switch (c.OperationStep) {
    case 0: // bus initialised for the reader search
        logResponse(init, ok);
        if (ok)
            m_seq.timer(StepTimerId::TSearchVEK).start();
        break;
    case 1:
        logResponse(QStringLiteral("SearchDevice"), ok);
        break;
    case 2: // bus initialised for a read
        logResponse(init, ok);
        if (ok)
            m_seq.timer(StepTimerId::TGetVersion).start();
        break;
    case 3: // page selected for reading
        logResponse(selMem, ok);
        if (!ok) {
            retrySelect(StepTimerId::TSelMemReadDevice, true);
            break;
        }
        c.RetryCount = 0;
        if (c.SubPageSelect) {
            m_seq.enableUnlessAborted(StepTimerId::TSelSubMemReadDevice);
        } else {
            m_seq.log(c.ActiveOperation == OperationButton::btnGetParams
                          ? QStringLiteral("> Preparing to get parameters...")
                          : QStringLiteral("> Preparing to read VEK cards..."));
            m_seq.enableUnlessAborted(StepTimerId::TReadCards);
        }
        break;
    case 4: // sub-page selected for reading
        logResponse(selSub, ok);
        if (!ok) {
            retrySelect(StepTimerId::TSelSubMemReadDevice, true);
            break;
        }
        c.RetryCount = 0;
        m_seq.enableUnlessAborted(StepTimerId::TReadCards);
        break;
    case 6: // bus initialised for a write
        // A refused initialisation stops the write; it is logged like the
        // other initialisations so that the stop is visible.
        logResponse(init, ok);
        if (ok)
            m_seq.timer(StepTimerId::TSelMemWriteDevice).start();
        break;
    case 7: // page selected for writing: the write proper starts
        if (!ok) {
            logResponse(selMem, false);
            if (c.RetryCount < 3) {
                ++c.RetryCount;
                m_seq.timer(StepTimerId::TSelMemWriteDevice).start();
            }
            break;
        }
        continueAfterAck(Bus::Hlm, 7);
        break;
    case 8: // sub-page selected for writing
        logResponse(selSub, ok);
        if (!ok) {
            if (c.RetryCount < 3) {
                ++c.RetryCount;
                m_seq.timer(StepTimerId::TSelSubMemWriteDevice).start();
            }
            break;
        }
        continueAfterAck(Bus::Hlm, 8);
        break;
    case 9: // one word written
        if (!ok) {
            logResponse(QStringLiteral("WriteData"), false);
            c.WriteConfirmed = false;
            retryWriteOrReset();
            break;
        }
        continueAfterAck(Bus::Hlm, 9);
        break;
    default:
        break;
    }
}
