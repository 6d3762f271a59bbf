#pragma once
#include "sim/SimConfig.h"

#include <QByteArray>

// One simulated card reader: its identity and its flat memory, the parameter
// block at 0000 and card slot ID at 0100 + 8 * (ID - 1). A slot record is
// function code, FF FF, three card-number bytes (most significant first), FF FF;
// erased memory reads FF.
class SimReader {
public:
    static constexpr int kSlotBase = 0x100;
    static constexpr int kSlotSize = 8;
    static constexpr quint32 kNoCard = 0xFFFFFF;

    explicit SimReader(const ReaderConfig& config);

    quint32 serial() const { return m_config.serial; }
    int slotCount() const { return m_config.slotCount; }
    int version() const { return m_config.version; }
    const ReaderConfig& config() const { return m_config; }

    // The memory ends after the last slot of the reader's kind.
    int memorySize() const { return int(m_memory.size()); }
    const QByteArray& memory() const { return m_memory; }

    // Bytes outside the memory read as FF.
    QByteArray read(int address, int length) const;
    // All or nothing: false, and nothing written, when any byte lies outside.
    bool write(int address, const QByteArray& bytes);

    static int slotAddress(int id) { return kSlotBase + kSlotSize * (id - 1); }
    bool setSlot(int id, quint8 function, quint32 cardNumber);
    quint32 cardNumber(int id) const;
    quint8 function(int id) const;

    // The highest slot ID holding a card number, 0 when none does. Reported as
    // the used-slot count: the program reads slots 1 to this value, so a reader
    // with gaps between its cards still has every card read.
    int lastUsedSlot() const;

private:
    ReaderConfig m_config;
    QByteArray m_memory;
};
