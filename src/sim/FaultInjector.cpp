#include "sim/FaultInjector.h"

void FaultInjector::setConfig(const FaultConfig& config)
{
    m_config = config;
    m_commands = 0;
    m_lines = 0;
}

bool FaultInjector::acceptCommand()
{
    if (m_config.silentAfter >= 0 && m_commands >= m_config.silentAfter)
        return false;
    ++m_commands;
    return true;
}

bool FaultInjector::refuseSelect()
{
    if (m_config.refuseSelects <= 0)
        return false;
    --m_config.refuseSelects;
    return true;
}

bool FaultInjector::refuseWrite(quint32 serial)
{
    if (m_config.refusingReaders.contains(serial))
        return true;
    if (m_config.refuseWrites <= 0)
        return false;
    --m_config.refuseWrites;
    return true;
}

bool FaultInjector::refuseWriteAck()
{
    if (m_config.refuseWriteAcks <= 0)
        return false;
    --m_config.refuseWriteAcks;
    return true;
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
