#pragma once
#include "link/StepPlan.h"

#include <QString>
#include <functional>

class OperationSequencer;

// The reader search of "Check VEK status": the bus initialisation
// (HlmStep::InitForSearch, on the HLM:BUS only), the search command and the
// answers, which keep coming in the search step until another operation
// takes over. Every reader that
// answers is handed to `onReaderFound` with its serial number in decimal; the
// HLM:BUS repeats an answer several times, so there the same serial twice in
// a row counts once.
class ReaderSearch : private StepPlan {
public:
    explicit ReaderSearch(OperationSequencer& sequencer);
    ReaderSearch(const ReaderSearch&) = delete;
    ReaderSearch& operator=(const ReaderSearch&) = delete;

    // Sets the first step, forgets the last serial found and initialises the bus;
    // the working port must be open for its bus.
    void start();

    std::function<void(const QString& serial)> onReaderFound;

private:
    std::optional<StepOutcome> onReply(ReplyAction action, const QString& body) override;
    void hlmAnswer(const QString& body);
    void mbusAnswer(const QString& body);
    void found(const QString& serial, const QString& model);

    OperationSequencer& m_seq;
};
