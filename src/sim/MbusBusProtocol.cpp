/*
 * Answers M:BUS frames made of an address prefix and a six-digit serial, and matches the payload
 * after them against fixed command strings. Every recognised command goes through acknowledged,
 * which puts m_fillers "." lines and "(0)" before the data lines. dataLine builds each data line
 * from the answering serial, the first six payload digits, a length byte, the rest and a checksum.
 * write checks the write payload and answers with the bytes read back from the reader after the
 * attempt.
 */
#include "sim/MbusBusProtocol.h"

namespace {
const QByteArray kAddressPrefix = "FFFFFF";
const QByteArray kSearchPayload = "0400000B020103080000FE0000000000";
const QByteArray kVersionPayload = "040000010D00";
const QByteArray kCountPayload = "0C000001C800";
const QByteArray kResetPayload = "020000010000";
const QByteArray kReadPrefix = "06000006000000";
const QByteArray kWritePrefix = "080000";
constexpr int kReadLength = 32;
} // namespace

BusProtocol::Result MbusBusProtocol::handle(const QByteArray& content)
{
    // The interface search is matched on the raw content, before hexBody.
    if (content == "-")
        return {{line("-001")}};
    const std::optional<QByteArray> body = hexBody(content);
    // Twelve digits are the six-character prefix plus the six-digit serial; a shorter body or one
    // without the prefix is ignored.
    if (!body || !body->startsWith(kAddressPrefix) || body->size() < 12)
        return {};
    const quint32 serial = *hextext::value(body->mid(6, 6));
    const QByteArray payload = body->mid(12);

    if (payload == kSearchPayload)
        return readerSearch();

    // Known commands are recognised before the reader lookup. An unknown payload therefore gets
    // nothing, while a known one sent to an absent serial gets the acknowledgement alone. A read
    // must be the prefix plus exactly eight digits.
    const bool known = payload == kVersionPayload || payload == kCountPayload
        || payload == kResetPayload
        || (payload.startsWith(kReadPrefix) && payload.size() == kReadPrefix.size() + 8)
        || payload.startsWith(kWritePrefix);
    if (!known)
        return {};
    SimReader* reader = findReader(serial);
    if (!reader)
        return acknowledged({});

    if (payload == kVersionPayload) {
        QByteArray digits;
        // Each version digit becomes one byte: version 0x205 gives 020005.
        for (const char d : hextext::number(quint32(reader->version()), 3))
            digits += '0' + QByteArray(1, d);
        return acknowledged({dataLine(serial, payload.left(6), "0D00" + digits)});
    }
    if (payload == kCountPayload) {
        const QByteArray count = hextext::number(quint32(reader->lastUsedSlot()), 4);
        return acknowledged({dataLine(serial, payload.left(6), count)});
    }
    if (payload == kResetPayload)
        return acknowledged({dataLine(serial, payload.left(6), {})});
    if (payload.startsWith(kReadPrefix)) {
        // Only the four address digits are used; the length digits after them are ignored and
        // kReadLength bytes are always read.
        const QByteArray address = payload.mid(kReadPrefix.size(), 4);
        const QByteArray data = reader->read(int(*hextext::value(address)), kReadLength);
        // Rest is 0000, the address and 64 data digits, 72 digits in all, so the length byte is 72
        // / 2 = 36, written 24.
        return acknowledged({dataLine(serial, payload.left(6), "0000" + address + hextext::bytes(data))});
    }
    return write(*reader, payload);
}

BusProtocol::Result MbusBusProtocol::acknowledged(const QList<QByteArray>& dataLines,
                                                  bool memoryChanged) const
{
    Result result;
    // Filler lines precede the acknowledgement, and data lines follow in the given order.
    for (int i = 0; i < m_fillers; ++i)
        result.lines.append(line("."));
    result.lines.append(line("(0)"));
    result.lines.append(dataLines);
    result.memoryChanged = memoryChanged;
    return result;
}

QByteArray MbusBusProtocol::dataLine(quint32 serial, const QByteArray& command,
                                     const QByteArray& rest)
{
    // The length field counts rest in bytes: an empty rest gives 00 and a four-digit count gives
    // 02.
    QByteArray text = '0' + hextext::number(serial, 6) + kAddressPrefix + command
        + hextext::number(quint32(rest.size() / 2), 2) + rest;
    // The checksum is the sum of the character codes of the text before line() wraps it, kept as
    // its low byte in two hex digits.
    quint32 sum = 0;
    for (const char c : text)
        sum += quint8(c);
    return line(text + hextext::number(sum % 256, 2));
}

BusProtocol::Result MbusBusProtocol::readerSearch() const
{
    QList<QByteArray> answers;
    for (const SimReader& r : m_readers)
        answers.append(dataLine(r.serial(), kSearchPayload.left(6), {}));
    // With no readers the search still gets one data line, with serial 000000.
    if (answers.isEmpty())
        answers.append(dataLine(0, kSearchPayload.left(6), {}));
    return acknowledged(answers);
}

// 080000 nn 00 0000 aaaa data 00, where nn counts the data bytes plus five.
BusProtocol::Result MbusBusProtocol::write(SimReader& reader, const QByteArray& payload)
{
    constexpr int kHeader = 18;   // 080000 nn 00 0000 aaaa
    // Command at 0-5, nn at 6-7, zeros at 8-13, address at 14-17, data from 18, then the closing
    // 00; a 20-digit payload has no data and is rejected below.
    if (payload.size() < kHeader + 2 || !payload.endsWith("00") || payload.mid(8, 6) != "000000")
        return {};
    const std::optional<QByteArray> data = hextext::toBytes(payload.mid(kHeader, payload.size() - kHeader - 2));
    // nn must equal the number of data bytes plus five, so two data bytes need nn 07.
    if (!data || data->isEmpty() || *hextext::value(payload.mid(6, 2)) != quint32(data->size() + 5))
        return {};
    const QByteArray address = payload.mid(14, 4);
    const int location = int(*hextext::value(address));

    // A refused acknowledgement answers with a bare E line, without fillers, and the write is not
    // attempted.
    if (m_faults.refuseWriteAck()) {
        Result refused;
        refused.lines.append(line("E"));
        return refused;
    }
    const bool written = !m_faults.refuseWrite(reader.serial()) && reader.write(location, *data);
    // The echo reads the same span back after the attempt, so a refused or failed write shows the
    // old contents while memoryChanged stays false.
    const QByteArray echo = hextext::bytes(reader.read(location, int(data->size())));
    return acknowledged({dataLine(reader.serial(), payload.left(6), "0000" + address + echo)}, written);
}
