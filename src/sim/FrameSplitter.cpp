/*
 * Keeps one partial frame across feed calls, so a frame split over several calls is returned whole
 * by the call that brings its EOT.
 */
#include "sim/FrameSplitter.h"

QList<QByteArray> FrameSplitter::feed(const QByteArray& bytes)
{
    QList<QByteArray> frames;
    for (const char c : bytes) {
        if (c == kSoh) {
            m_inFrame = true;
            m_current.clear();
        } else if (!m_inFrame) {
            continue;
        } else if (c == kEot) {
            frames.append(m_current);
            m_current.clear();
            m_inFrame = false;
        } else {
            m_current.append(c);
        }
    }
    return frames;
}
