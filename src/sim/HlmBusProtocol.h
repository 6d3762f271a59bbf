#pragma once
#include "sim/BusProtocol.h"

/*
 * The HLM:BUS interface (IFX700 or IFX710) and its readers.
 *
 * Commands (body after SOH and one space, hexadecimal digits):
 *   580B              bus initialisation        -> ack; clears the selection
 *   5200              reader search             -> ack, then one answer per reader
 *   5100              reader reset              -> nothing; clears the selection
 *   5 sssss C0        software version          -> data from reader sssss
 *   6 sssss C8        used-slot count           -> data from reader sssss
 *   81p sssss         select reader and page p  -> ack; bank 0, page p
 *   81xx (8110-817F)  sub-page select           -> ack; bank xx/16 + 1, page xx%16
 *   84oo              4-byte read at offset oo of the selected page -> data
 *   82oo dddd         2-byte write at offset oo of the selected page -> ack
 * and the interface search SOH ".3F" EOT (no space).
 *
 * What goes back is derived from what the program parses:
 *   - Bus reply lines are SOH, 'X', body, EOT. The program drops the first
 *     character of every HLM:BUS line; a non-hexadecimal one makes a program
 *     that forgets to drop it fail loudly.
 *   - Acknowledgement body "1" (OK) or "0" (refused).
 *   - Search answer "5" + hex(serial, 5) + "1".
 *   - Version "0180" (2000 slotCount) or "0800" (4000 slotCount), "0", hex(version, 3).
 *   - Used-slot count hex(count, 4): the highest used slot ID (SimReader).
 *   - Read: the four bytes as eight digits.
 *   - Interface search: the echo ".3F", then "A" + hex(serial, 5) from an
 *     IFX710, "00" + hex(serial, 4) from an IFX700, or "0800" from either when
 *     the bus signal is missing. These lines keep their first character.
 *     The program takes an answer whose second character is "0" for an IFX700,
 *     so an IFX710 serial below 65536 is reported as an IFX700.
 * Commands to a serial number that no reader has, and reads, writes and
 * sub-page selects without a selected reader, get no answer (the reader is
 * absent). Frames that are no command of this bus are ignored.
 */
class HlmBusProtocol : public BusProtocol {
public:
    using BusProtocol::BusProtocol;

    Result handle(const QByteArray& content) override;

private:
    static QByteArray busLine(const QByteArray& body) { return line('X' + body); }
    static QByteArray ack(bool ok) { return busLine(ok ? "1" : "0"); }

    Result interfaceSearch() const;
    Result readerSearch();
    Result selectPage(int pageCode, quint32 serial);
    Result selectSubPage(int subPageCode);
    Result readMemory(int offset);
    Result writeMemory(int offset, const QByteArray& data);
    SimReader* selectedReader();

    std::optional<quint32> m_selected;
    int m_pageAddress = 0;
};
