/*
 * Runs the reader search on either bus. start clears the remembered serial, installs this object
 * as the sequencer's plan and initialises the HLM:BUS. After that each ReaderFound reply is
 * decoded by the bus in use, and each new serial is logged and passed to onReaderFound.
 */
#include "link/ReaderSearch.h"

#include "link/OperationSequencer.h"
#include "link/ReplyFields.h"

ReaderSearch::ReaderSearch(OperationSequencer& sequencer)
    : m_seq(sequencer)
{
}

void ReaderSearch::start()
{
    OperationContext& c = m_seq.context();
    // Cleared so that the first answer of a new search is not taken for a repeat of the last
    // serial found earlier.
    c.LastFoundSerial.clear();
    m_seq.usePlan(*this);
    m_seq.initHlmBus(HlmStep::InitForSearch); // the M:BUS search sets its own step
}

std::optional<StepOutcome> ReaderSearch::onReply(ReplyAction action, const QString& body)
{
    // Other actions return nullopt, which leaves them to the dispatcher.
    if (action != ReplyAction::ReaderFound)
        return std::nullopt;
    if (m_seq.bus() == Bus::Hlm)
        hlmAnswer(body);
    else
        mbusAnswer(body);
    // The answers keep coming in the search step.
    return StepOutcome::stay();
}

void ReaderSearch::hlmAnswer(const QString& body)
{
    if (!HlmReply::isReaderFound(body)) {
        // "1" is the HLM:BUS OK acknowledgement body, so it is not logged.
        if (body != QLatin1String("1"))
            m_seq.log(QStringLiteral("> ") + body);
        return;
    }
    const auto serial = HlmReply::foundSerial(body);
    if (!serial)
        return;
    OperationContext& c = m_seq.context();
    if (*serial == c.LastFoundSerial)
        return; // the same reader repeating its answer
    c.LastFoundSerial = *serial;
    found(*serial, QStringLiteral("VEK-01"));
}

void ReaderSearch::mbusAnswer(const QString& body)
{
    const auto serial = MbusReply::foundSerial(body);
    if (!serial)
        return;
    // Stored even when it is "0". M:BUS answers are not checked for repeats.
    m_seq.context().LastFoundSerial = *serial;
    if (*serial == QLatin1String("0"))
        return; // nobody answered
    found(*serial, QStringLiteral("VEK-M"));
}

void ReaderSearch::found(const QString& serial, const QString& model)
{
    m_seq.log(QStringLiteral("> %1, serial number: %2;").arg(model, serial));
    if (onReaderFound)
        onReaderFound(serial);
}
