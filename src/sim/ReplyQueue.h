#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <functional>
#include <memory>

class StepTimer;
class TimerFactory;

// Reply lines on their way to the host over one serial wire. A line starts
// when it is ready and the line before it has finished, spends its wire time,
// and is delivered once its last byte is through, so lines never overtake one
// another. A line that is due at once with nothing ahead of it is delivered
// from inside send().
class ReplyQueue {
public:
    explicit ReplyQueue(TimerFactory& timers);
    ~ReplyQueue();
    ReplyQueue(const ReplyQueue&) = delete;
    ReplyQueue& operator=(const ReplyQueue&) = delete;

    // `readyInMs`: from now until the line may start; `wireMs`: its time on the wire.
    void send(const QByteArray& line, double readyInMs, double wireMs);

    std::function<void(const QByteArray&)> onDelivered;

private:
    void deliverDue();
    void waitForFirst();

    TimerFactory& m_timers;
    std::unique_ptr<StepTimer> m_timer;
    QList<QPair<qint64, QByteArray>> m_pending;  // due time in ms, line
    double m_wireFreeAtMs = 0;                   // when the last line sent is through
};
