/*
 * Keeps one reader's memory as a byte array, sized from its slot count and filled with FF. Slot
 * access is built on the bounds-checked read and write. setSlot lays out a record, cardNumber and
 * function read its fields back, and lastUsedSlot scans downward through cardNumber.
 */
#include "sim/SimReader.h"

SimReader::SimReader(const ReaderConfig& config)
    : m_config(config), m_memory(kSlotBase + kSlotSize * config.slotCount, char(0xFF))
{
}

QByteArray SimReader::read(int address, int length) const
{
    QByteArray out(length, char(0xFF));
    for (int i = 0; i < length; ++i) {
        const int a = address + i;
        if (a >= 0 && a < m_memory.size())
            out[i] = m_memory[a];
    }
    return out;
}

bool SimReader::write(int address, const QByteArray& bytes)
{
    if (address < 0 || address + bytes.size() > m_memory.size())
        return false;
    // The size was checked above, so replace overwrites in place and never grows the memory.
    m_memory.replace(address, bytes.size(), bytes);
    return true;
}

bool SimReader::setSlot(int id, quint8 function, quint32 cardNumber)
{
    // Slot IDs run from 1 to slotCount; anything else is refused before a byte is written.
    if (id < 1 || id > slotCount())
        return false;
    QByteArray record(kSlotSize, char(0xFF));
    record[0] = char(function);
    record[3] = char(cardNumber >> 16);
    record[4] = char(cardNumber >> 8);
    record[5] = char(cardNumber);
    return write(slotAddress(id), record);
}

quint32 SimReader::cardNumber(int id) const
{
    const QByteArray b = read(slotAddress(id) + 3, 3);
    return quint32(quint8(b[0])) << 16 | quint32(quint8(b[1])) << 8 | quint8(b[2]);
}

quint8 SimReader::function(int id) const
{
    return quint8(read(slotAddress(id), 1)[0]);
}

int SimReader::lastUsedSlot() const
{
    // The scan runs from the top down. Cards in slots 3 and 7 give 7; an empty reader gives 0.
    for (int id = slotCount(); id >= 1; --id) {
        if (cardNumber(id) != kNoCard)
            return id;
    }
    return 0;
}
