#pragma once
#include "sim/BusProtocol.h"

/*
 * The M:BUS interface (IFX721) and its readers.
 *
 * Commands: SOH, one space, "FFFFFF", hex(serial, 6), payload, EOT:
 *   0400000B020103080000FE0000000000   reader search (serial 0)
 *   040000010D00                       software version
 *   0C000001C800                       used-slot count
 *   020000010000                       reset
 *   06000006000000 aaaa llll           read 32 bytes at address aaaa
 *   080000 nn 00 0000 aaaa data 00     write data at aaaa, nn = bytes + 5
 * and the interface search SOH "-" EOT (no space), answered "-001" (the
 * program takes any four-character line that starts with "-").
 *
 * Every command gets `fillers` lines "." and then the acknowledgement "(0)"
 * from the interface, followed by a data line from the addressed reader; a
 * serial number that no reader has gets the acknowledgement only. The search
 * gets one data line per reader, or one with serial 000000 when there is none.
 *
 * The program reads fields of a data line at fixed positions, so every data
 * line has this shape (positions 1-based):
 *   1       "0"
 *   2-7     serial of the answering reader
 *   8-13    "FFFFFF"
 *   14-19   the first three payload bytes of the command
 *   20-21   hex(number of digits from position 22 to the end of the data / 2)
 *   22-     version:  "0D00", then at 26-31 one byte per version digit
 *                     (2.0.5 is 020005)
 *           count:    hex(count, 4) at 22-25
 *           read:     "0000", address at 26-29, 64 digits of data from 30
 *           write:    as read, the data being a read-back of the written bytes
 *   last 2  checksum: the sum of all preceding characters' codes, modulo 256
 * A read returns 32 bytes whatever its last four digits say: slots at 30-93,
 * and the parameter block ends two characters before the end of the line.
 * A refused write leaves the memory as it was, and the echo shows so.
 */
class MbusBusProtocol : public BusProtocol {
public:
    MbusBusProtocol(QList<SimReader>& readers, const InterfaceConfig& busInterface,
                    FaultInjector& faults, int fillers)
        : BusProtocol(readers, busInterface, faults), m_fillers(fillers)
    {
    }

    Result handle(const QByteArray& content) override;

private:
    Result acknowledged(const QList<QByteArray>& dataLines, bool memoryChanged = false) const;
    static QByteArray dataLine(quint32 serial, const QByteArray& command, const QByteArray& rest);
    Result readerSearch() const;
    Result write(SimReader& reader, const QByteArray& payload);

    int m_fillers = 0;
};
