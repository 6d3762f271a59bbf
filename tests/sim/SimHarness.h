#pragma once
#include "sim/BusSimulator.h"

#include <QByteArray>
#include <QStringList>

// Command frames written out by hand from the frame layouts, and reply lines
// cut the way the program cuts them.
inline QByteArray frame(const QByteArray& body)
{
    return "\x01 " + body + "\x04";
}

// Every reply line up to its EOT, with the bytes of 0x20 and below removed
// from both ends.
inline QStringList trimmedLines(const QByteArray& bytes)
{
    QStringList lines;
    QByteArray current;
    for (const char c : bytes) {
        current += c;
        if (c != '\x04')
            continue;
        qsizetype from = 0;
        qsizetype to = current.size();
        while (from < to && quint8(current[from]) <= 0x20)
            ++from;
        while (to > from && quint8(current[to - 1]) <= 0x20)
            --to;
        lines.append(QString::fromLatin1(current.mid(from, to - from)));
        current.clear();
    }
    return lines;
}

// On the HLM:BUS the program also drops the first character of a line.
inline QStringList hlmBodies(const QByteArray& bytes)
{
    QStringList bodies;
    for (const QString& line : trimmedLines(bytes))
        bodies.append(line.mid(1));
    return bodies;
}

class SimHarness {
public:
    explicit SimHarness(const SimConfig& config, TimerFactory* timers = nullptr) : sim(config, timers)
    {
        sim.onReply = [this](const QByteArray& bytes) { received += bytes; };
    }

    QByteArray raw(const QByteArray& bytes)
    {
        received.clear();
        sim.feed(bytes);
        return received;
    }
    QStringList hlm(const QByteArray& body) { return hlmBodies(raw(frame(body))); }
    QStringList mbus(const QByteArray& body) { return trimmedLines(raw(frame(body))); }

    BusSimulator sim;
    QByteArray received;
};

inline SimConfig hlmConfig(QList<ReaderConfig> readers = {{0x12345, 2000, 0x205}})
{
    return simConfigFor(BusKind::Hlm, std::move(readers));
}

inline SimConfig mbusConfig(QList<ReaderConfig> readers = {{0x12345, 2000, 0x205}})
{
    return simConfigFor(BusKind::Mbus, std::move(readers));
}
