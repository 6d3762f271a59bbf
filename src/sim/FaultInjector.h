#pragma once
#include "sim/SimConfig.h"

// What becomes of one reply line.
struct ReplyLineFault {
    bool lost = false;
    int lateMs = 0;  // written this much later than it would be
};

// Counts commands, selects, writes and reply lines against the configured
// faults. Each query consumes what it asks about.
class FaultInjector {
public:
    explicit FaultInjector(const FaultConfig& config = {}) : m_config(config) {}

    void setConfig(const FaultConfig& config);
    const FaultConfig& config() const { return m_config; }

    // Counts one received command; false once the device has fallen silent.
    bool acceptCommand();
    bool refuseSelect();
    // Whether a memory write to the reader `serial` is refused: always for a
    // refusing reader, otherwise while refused writes are left.
    bool refuseWrite(quint32 serial);
    bool refuseWriteAck();
    // Counts one reply line and tells whether it is lost or late. A line both
    // lost and late is lost.
    ReplyLineFault nextReplyLine();

private:
    FaultConfig m_config;
    int m_commands = 0;
    int m_lines = 0;
};
