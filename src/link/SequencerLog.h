#pragma once
#include "common/LogSink.h"
#include "link/OperationSequencer.h"

// The operation log of a sequencer as a LogSink, for the helpers that log
// through one (the location calculations).
class SequencerLog : public LogSink {
public:
    explicit SequencerLog(OperationSequencer& seq) : m_seq(seq) {}
    void appendLine(const QString& line) override { m_seq.log(line); }

private:
    OperationSequencer& m_seq;
};
