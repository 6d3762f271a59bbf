#include "link/ReaderSearch.h"

#include "link/OperationSequencer.h"
#include "link/ReplyDispatcher.h"
#include "link/ReplyFields.h"

ReaderSearch::ReaderSearch(OperationSequencer& sequencer)
    : m_seq(sequencer)
{
    m_seq.setTimerHandler(StepTimerId::TSearchVEK, [this] { TSearchVEKTimer(); });
    m_seq.dispatcher().setDataHandler(HlmStep::Search, [this](const QString& body) { hlmAnswer(body); });
    m_seq.dispatcher().setDataHandler(MbusStep::Search, [this](const QString& body) { mbusAnswer(body); });
}

void ReaderSearch::start()
{
    OperationContext& c = m_seq.context();
    c.OperationStep = HlmStep::InitForSearch; // the M:BUS search sets its own step
    c.LastFoundSerial.clear();
    m_seq.InitHLMBUS();
}

void ReaderSearch::TSearchVEKTimer()
{
    switch (m_seq.bus()) {
    case Bus::Hlm:
        m_seq.log(QStringLiteral("> Searching VEK on HLM:BUS..."));
        break;
    case Bus::Mbus:
        m_seq.log(QStringLiteral("> Searching VEK on M:BUS..."));
        break;
    case Bus::None:
        break;
    }
    m_seq.runStepCommand(StepTimerId::TSearchVEK);
}

void ReaderSearch::hlmAnswer(const QString& body)
{
    if (!HlmReply::isReaderFound(body)) {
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
