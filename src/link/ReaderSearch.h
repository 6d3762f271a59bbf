#pragma once
#include <QString>
#include <functional>

class OperationSequencer;

// The reader search of "Check VEK status": the bus initialisation (step 0, on
// the HLM:BUS only), the search command (step 1) and the answers, which keep
// coming in step 1 until another operation takes over. Every reader that
// answers is handed to `onReaderFound` with its serial number in decimal; the
// HLM:BUS repeats an answer several times, so there the same serial twice in
// a row counts once.
class ReaderSearch {
public:
    explicit ReaderSearch(OperationSequencer& sequencer);
    ReaderSearch(const ReaderSearch&) = delete;
    ReaderSearch& operator=(const ReaderSearch&) = delete;

    // Sets step 0, forgets the last serial found and initialises the bus;
    // the working port must be open for its bus.
    void start();

    std::function<void(const QString& serial)> onReaderFound;

private:
    void TSearchVEKTimer();
    void hlmAnswer(const QString& body);
    void mbusAnswer(const QString& body);
    void found(const QString& serial, const QString& model);

    OperationSequencer& m_seq;
};
