#pragma once
#include <QByteArray>
#include <QList>

// Cuts a raw byte stream into command frames. A frame runs from SOH (0x01) to
// EOT (0x04); bytes may arrive in any pieces. Bytes outside a frame are
// dropped, and an SOH inside a frame starts the frame anew (the sender gave up
// on the unfinished one).
class FrameSplitter {
public:
    static constexpr char kSoh = 0x01;
    static constexpr char kEot = 0x04;

    // The contents (between SOH and EOT) of every frame completed by `bytes`.
    QList<QByteArray> feed(const QByteArray& bytes);

private:
    bool m_inFrame = false;
    QByteArray m_current;
};
