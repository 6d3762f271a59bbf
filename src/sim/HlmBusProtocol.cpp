/*
 * Answers HLM:BUS frames by dispatching on the length and leading digits of the hex body, and
 * replies with lines built by busLine or line. A page select stores the reader's serial in
 * m_selected and a base address in m_pageAddress. Sub-page selects, 84oo reads and 82oo writes
 * then work on that base, with the reader that the stored serial still finds. Bus initialisation
 * and reset clear the selection, so reads and writes after them go unanswered until the next page
 * select.
 */
#include "sim/HlmBusProtocol.h"

namespace {
constexpr quint32 kInitCode = 0x580B;
constexpr quint32 kSearchCode = 0x5200;
constexpr quint32 kResetCode = 0x5100;
constexpr int kPageCodeBase = 0x810;
constexpr int kSubPageCodeBase = 0x8110;
constexpr int kSubPageCodeLast = 0x817F;
constexpr int kReadLocBase = 0x8400;
constexpr int kWriteLocBase = 0x8200;
constexpr int kPageSize = 0x100;
constexpr int kBankSize = 0x1000;
} // namespace

BusProtocol::Result HlmBusProtocol::handle(const QByteArray& content)
{
    // The interface search is matched on the raw content, before hexBody, because its frame
    // differs from the bus command form.
    if (content == ".3F")
        return interfaceSearch();
    const std::optional<QByteArray> body = hexBody(content);
    if (!body)
        return {};

    if (body->size() == 4) {
        const quint32 code = *hextext::value(*body);
        if (code == kInitCode) {
            m_selected.reset();
            return {{ack(true)}};
        }
        if (code == kSearchCode)
            return readerSearch();
        if (code == kResetCode) {
            m_selected.reset();
            return {};
        }
        if (code >= quint32(kSubPageCodeBase) && code <= quint32(kSubPageCodeLast))
            return selectSubPage(int(code));
        // Any code whose high byte is 84 is a read and the low byte is the offset: 8410 reads four
        // bytes at m_pageAddress + 0x10.
        if ((code & 0xFF00) == quint32(kReadLocBase))
            return readMemory(int(code & 0xFF));
        return {};
    }
    // Bodies of five to seven digits match no command and are ignored.
    if (body->size() < 8)
        return {};

    // Parses the digits between a prefix of `from` characters and a suffix of `suffixLength`
    // characters: 512345C0 with (1, 2) takes mid(1, 5), that is 12345.
    const auto serialBetween = [&](int from, int suffixLength) {
        return hextext::value(body->mid(from, body->size() - from - suffixLength));
    };
    if (body->startsWith('5') && body->endsWith("C0")) {
        const auto serial = serialBetween(1, 2);
        SimReader* reader = serial ? findReader(*serial) : nullptr;
        if (!reader)
            return {};
        // The answer is 0800 for a 4000-slot reader and 0180 otherwise, then 0 and three version
        // digits: a 2000-slot reader at version 0x205 sends X01800205.
        const QByteArray kind = reader->slotCount() == 4000 ? "0800" : "0180";
        return {{busLine(kind + '0' + hextext::number(quint32(reader->version()), 3))}};
    }
    if (body->startsWith('6') && body->endsWith("C8")) {
        const auto serial = serialBetween(1, 2);
        SimReader* reader = serial ? findReader(*serial) : nullptr;
        if (!reader)
            return {};
        return {{busLine(hextext::number(quint32(reader->lastUsedSlot()), 4))}};
    }
    // Four-digit 81xx codes were handled above, so this body has at least eight digits: 81312345
    // gives page code 0x813 and serial 0x12345.
    if (body->startsWith("81")) {
        const auto serial = serialBetween(3, 0);
        if (!serial)
            return {};
        return selectPage(int(*hextext::value(body->left(3))), *serial);
    }
    // A write needs exactly eight digits: 82, a two-digit offset and four digits of data, that is
    // two bytes.
    if (body->startsWith("82") && body->size() == 8)
        return writeMemory(int(*hextext::value(body->mid(2, 2))), *hextext::toBytes(body->mid(4)));
    return {};
}

BusProtocol::Result HlmBusProtocol::interfaceSearch() const
{
    QByteArray answer;
    // A missing bus signal overrides the model.
    if (!m_interface.busSignal)
        answer = "0800";
    else if (m_interface.model == InterfaceModel::IFX700)
        answer = "00" + hextext::number(m_interface.serial, 4);
    else
        answer = 'A' + hextext::number(m_interface.serial, 5);
    return {{line(".3F"), line(answer)}};
}

BusProtocol::Result HlmBusProtocol::readerSearch()
{
    // The ack comes first, then one line per reader in m_readers order: serial 0x12345 gives
    // X5123451.
    Result result{{ack(true)}};
    for (const SimReader& r : m_readers)
        result.lines.append(busLine('5' + hextext::number(r.serial(), 5) + '1'));
    return result;
}

BusProtocol::Result HlmBusProtocol::selectPage(int pageCode, quint32 serial)
{
    if (!findReader(serial))
        return {};
    // Refusal is checked after the serial lookup, so an absent reader stays silent, and a refused
    // select keeps the previous selection and page.
    if (m_faults.refuseSelect())
        return {{ack(false)}};
    m_selected = serial;
    // Page code 0x813 gives (0x813 - 0x810) * 0x100 = 0x300, in bank 0.
    m_pageAddress = (pageCode - kPageCodeBase) * kPageSize;
    return {{ack(true)}};
}

BusProtocol::Result HlmBusProtocol::selectSubPage(int subPageCode)
{
    if (!selectedReader())
        return {};
    if (m_faults.refuseSelect())
        return {{ack(false)}};
    const int index = subPageCode - kSubPageCodeBase;
    // Sub-pages start in bank 1: code 0x8125 gives index 21, bank 21 / 16 + 1 = 2, page 21 % 16 =
    // 5, address 2 * 0x1000 + 5 * 0x100 = 0x2500.
    m_pageAddress = (index / 16 + 1) * kBankSize + (index % 16) * kPageSize;
    return {{ack(true)}};
}

BusProtocol::Result HlmBusProtocol::readMemory(int offset)
{
    SimReader* reader = selectedReader();
    if (!reader)
        return {};
    return {{busLine(hextext::bytes(reader->read(m_pageAddress + offset, 4)))}};
}

BusProtocol::Result HlmBusProtocol::writeMemory(int offset, const QByteArray& data)
{
    SimReader* reader = selectedReader();
    if (!reader)
        return {};
    // The fault injector is asked before the reader, so a refused write never reaches memory; a
    // failed write is also answered with a refusal.
    if (m_faults.refuseWrite(reader->serial()) || !reader->write(m_pageAddress + offset, data))
        return {{ack(false)}};
    // The second field marks memory as changed, which happens only on an acknowledged write.
    return {{ack(true)}, true};
}

SimReader* HlmBusProtocol::selectedReader()
{
    // The reader is looked up again by its serial on each use, so a selection whose serial no
    // reader has yields null and the command goes unanswered.
    return m_selected ? findReader(*m_selected) : nullptr;
}
