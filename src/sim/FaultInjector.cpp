/*
 * Commands and reply lines are counted up against silentAfter, dropEvery and delayEvery, while
 * refused selects, writes and write acks are used up from the stored copy of the config.
 */
#include "sim/FaultInjector.h"

namespace {
// Uses up one of the `left` faults still to come; false when none is left.
bool useOne(int& left)
{
    if (left <= 0)
        return false;
    --left;
    return true;
}
} // namespace

void FaultInjector::setConfig(const FaultConfig& config)
{
    m_config = config;
    // A new config restarts both counts; for example, with dropEvery 3 the lines lost are 3, 6 and
    // 9 counted from there.
    m_commands = 0;
    m_lines = 0;
}

bool FaultInjector::acceptCommand()
{
    // silentAfter 2 accepts commands 1 and 2 and refuses every later one; a negative value never
    // falls silent.
    if (m_config.silentAfter >= 0 && m_commands >= m_config.silentAfter)
        return false;
    ++m_commands;
    return true;
}

bool FaultInjector::refuseSelect()
{
    return useOne(m_config.refuseSelects);
}

bool FaultInjector::refuseWrite(quint32 serial)
{
    if (m_config.refusingReaders.contains(serial))
        return true;
    return useOne(m_config.refuseWrites);
}

bool FaultInjector::refuseWriteAck()
{
    return useOne(m_config.refuseWriteAcks);
}

ReplyLineFault FaultInjector::nextReplyLine()
{
    ++m_lines;
    ReplyLineFault fault;
    fault.lost = m_config.dropEvery > 0 && m_lines % m_config.dropEvery == 0;
    if (!fault.lost && m_config.delayEvery > 0 && m_lines % m_config.delayEvery == 0)
        fault.lateMs = m_config.delayEveryMs;
    return fault;
}
