/*
 * Creates one named timer per step and keeps their intervals in line with the three time-outs of
 * the settings. A table in StepTimerId order gives each timer its name, which time-out it follows
 * (protocol, read or write), and its interval until setTimeouts runs. The getters read each
 * time-out back from one timer of that kind, so they report whatever setTimeouts last applied.
 */
#include "link/StepTimers.h"

namespace {

enum class IntervalSource { Protocol, Read, Write };

struct TimerRow {
    StepTimerId id;
    const char* name;
    IntervalSource source;
    int designIntervalMs; // until the settings are applied
};

// Row order must match StepTimerId, because name() indexes this table by the id directly.
// TVerifyWrite starts at 500 ms and every other timer at 300 ms.
constexpr TimerRow Rows[StepTimerCount] = {
    {StepTimerId::TSearchVEK, "TSearchVEK", IntervalSource::Protocol, 300},
    {StepTimerId::TGetVersion, "TGetVersion", IntervalSource::Protocol, 300},
    {StepTimerId::TGetCardNo, "TGetCardNo", IntervalSource::Protocol, 300},
    {StepTimerId::TSelMemReadDevice, "TSelMemReadDevice", IntervalSource::Protocol, 300},
    {StepTimerId::TSelSubMemReadDevice, "TSelSubMemReadDevice", IntervalSource::Protocol, 300},
    {StepTimerId::TReadCards, "TReadCards", IntervalSource::Read, 300},
    {StepTimerId::TSelMemWriteDevice, "TSelMemWriteDevice", IntervalSource::Protocol, 300},
    {StepTimerId::TSelSubMemWriteDevice, "TSelSubMemWriteDevice", IntervalSource::Protocol, 300},
    {StepTimerId::TWriteCard, "TWriteCard", IntervalSource::Write, 300},
    {StepTimerId::TReset, "TReset", IntervalSource::Protocol, 300},
    {StepTimerId::TVerifyWrite, "TVerifyWrite", IntervalSource::Protocol, 500},
};

} // namespace

StepTimers::StepTimers(TimerFactory& factory)
{
    for (const TimerRow& row : Rows)
        m_timers[index(row.id)] =
            factory.createTimer(QString::fromLatin1(row.name), row.designIntervalMs);
}

void StepTimers::setTimeouts(int protocolMs, int readMs, int writeMs)
{
    for (const TimerRow& row : Rows) {
        // Example: setTimeouts(200, 50, 80) gives TReadCards 50 ms, TWriteCard 80 ms and every
        // other timer 200 ms.
        const int ms = row.source == IntervalSource::Read    ? readMs
                       : row.source == IntervalSource::Write ? writeMs
                                                             : protocolMs;
        m_timers[index(row.id)]->setInterval(ms);
    }
}

int StepTimers::protocolTimeout() const
{
    // TSearchVEK stands for all protocol timers, which setTimeouts always sets to the same value.
    return (*this)[StepTimerId::TSearchVEK].interval();
}

int StepTimers::readTimeout() const
{
    return (*this)[StepTimerId::TReadCards].interval();
}

int StepTimers::writeTimeout() const
{
    return (*this)[StepTimerId::TWriteCard].interval();
}

void StepTimers::stopAll()
{
    for (auto& timer : m_timers)
        timer->stop();
}

// True while any timer is still enabled, including a repeating TReadCards that has not switched
// itself off.
bool StepTimers::anyEnabled() const
{
    for (const auto& timer : m_timers)
        if (timer->isEnabled())
            return true;
    return false;
}

QString StepTimers::name(StepTimerId id)
{
    return QString::fromLatin1(Rows[index(id)].name);
}
