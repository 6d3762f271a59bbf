/*
 * Converts the 16 four-digit hex words of a reader's parameter block into field values and back.
 * The HLM:BUS gives eight 8-digit entries and the M:BUS a 64-digit string, and both are first cut
 * into the same word list. decodeParamBlock reads fields from fixed byte and bit positions;
 * encodeParamBlock builds the words with the same layout, using ParamWords.h to split the free
 * protocols and the master card.
 */
#include "link/ParamBlock.h"

#include "link/HexText.h"
#include "link/ParamWords.h"

namespace {

constexpr int WordCount = 16;

// For the word "12AB": highByte gives "12" and lowByte gives "AB".
QString highByte(const QString& word)
{
    return word.left(2);
}

QString lowByte(const QString& word)
{
    return word.mid(2, 2);
}

// Character `position` (1-based) of the bits of a hexadecimal byte.
std::optional<int> bitOf(const QString& byte, int position)
{
    const auto bits = hexToBin(byte);
    if (!bits || bits->size() < position)
        return std::nullopt;
    return bits->at(position - 1) == QLatin1Char('1') ? 1 : 0;
}

QChar bitChar(bool on)
{
    return on ? QLatin1Char('1') : QLatin1Char('0');
}

// Anything but 0 and 1 cannot go into the byte; binToHex refuses it.
QChar modeBitChar(const std::optional<int>& value)
{
    // An empty value counts as 0; any value other than 0 or 1 becomes '?', so binToHex asks the
    // question and returns nothing.
    if (!value || *value == 0)
        return QLatin1Char('0');
    return *value == 1 ? QLatin1Char('1') : QLatin1Char('?');
}

bool hasEightDigits(const QString& freeProt)
{
    // Anything longer than four characters counts as an eight-digit protocol and sets its flag
    // bit.
    return freeProt.size() > 4;
}

} // namespace

std::optional<QStringList> paramWordsFromHlmEntries(const QStringList& entries)
{
    // Entries after the eighth are ignored; an entry "00110022" yields the words "0011" and
    // "0022".
    if (entries.size() < WordCount / 2)
        return std::nullopt;
    QStringList words;
    for (int k = 0; k < WordCount / 2; ++k) {
        if (entries.at(k).size() < 8)
            return std::nullopt;
        words << entries.at(k).left(4) << entries.at(k).mid(4, 4);
    }
    return words;
}

std::optional<QStringList> paramWordsFromMbusBlock(const QString& block)
{
    // Characters beyond the 64th are ignored; word k is characters 4k to 4k + 3.
    if (block.size() < 4 * WordCount)
        return std::nullopt;
    QStringList words;
    for (int k = 0; k < WordCount; ++k)
        words << block.mid(4 * k, 4);
    return words;
}

std::optional<ParamBlockValues> decodeParamBlock(const QStringList& words, int readerVersion)
{
    if (words.size() < WordCount)
        return std::nullopt;
    ParamBlockValues v;
    // Word 0's low byte holds the address, word 1 holds the relay time (high byte) and REX (low
    // byte); any of these that is not hex rejects the block.
    const auto as = HexToInt(lowByte(words[0]));
    const auto relay = HexToInt(highByte(words[1]));
    const auto rex = HexToInt(lowByte(words[1]));
    if (!as || !relay || !rex)
        return std::nullopt;
    v.ASAdr = static_cast<int>(*as);
    v.RelayT = static_cast<int>(*relay);
    v.REX = static_cast<int>(*rex);

    // An unreadable bit counts as off rather than rejecting the block.
    v.FuncVEK_RcvOpenDoor = bitOf(lowByte(words[2]), 3).value_or(0) == 1;

    v.DevMode = 0;
    v.DevMode_MSB = 0;
    v.IsStandalone = 0;
    // Older readers have no mode byte, so all three mode values stay 0.
    if (readerVersion >= FirstVersionWithReaderMode) {
        const QString modeByte = highByte(words[3]);
        // If bit 1 cannot be read, the other mode bits are not read either.
        if (const auto bit = bitOf(modeByte, 1)) {
            v.DevMode = *bit;
            v.DevMode_MSB = bitOf(modeByte, 5).value_or(0);
            v.IsStandalone = bitOf(modeByte, 4).value_or(0);
        }
    }

    QString* freeProts[] = {&v.FreeProt1, &v.FreeProt2, &v.FreeProt3, &v.FreeProt4};
    for (int k = 0; k < 4; ++k) {
        // Each protocol spans a word pair, for example k = 2 uses words 8 and 9; a non-hex pair
        // rejects the whole block.
        const auto prot = freeProtFromWords(words[4 + 2 * k] + words[5 + 2 * k]);
        if (!prot)
            return std::nullopt;
        *freeProts[k] = *prot;
    }

    // The master card is six hex digits (word 13's low byte plus word 14), rendered as decimal
    // text.
    const auto master = hexToDecText(lowByte(words[13]) + words[14]);
    if (!master)
        return std::nullopt;
    v.MasterCard = *master;
    return v;
}

std::optional<QStringList> encodeParamBlock(const ParamBlockValues& values,
                                            OperatorQuestions& questions)
{
    // Bit 3 carries the open-door flag, at the position decodeParamBlock reads; bits 4 to 7 mark
    // eight-digit protocols 4 down to 1.
    QString flagBits;
    flagBits += QStringLiteral("00");
    flagBits += bitChar(values.FuncVEK_RcvOpenDoor);
    flagBits += bitChar(hasEightDigits(values.FreeProt4));
    flagBits += bitChar(hasEightDigits(values.FreeProt3));
    flagBits += bitChar(hasEightDigits(values.FreeProt2));
    flagBits += bitChar(hasEightDigits(values.FreeProt1));
    flagBits += QLatin1Char('0');
    const QString flagsByte = binToHex(flagBits, questions);

    // Positions 1, 4 and 5 mirror those read by decodeParamBlock for DevMode, IsStandalone and
    // DevMode_MSB.
    QString modeBits;
    modeBits += modeBitChar(values.DevMode);
    modeBits += QStringLiteral("00");
    modeBits += modeBitChar(values.IsStandalone);
    modeBits += modeBitChar(values.DevMode_MSB);
    modeBits += QStringLiteral("000");
    const QString modeByte = binToHex(modeBits, questions);

    const auto master1 = splitMasterCard(values.MasterCard, 1);
    const auto master2 = splitMasterCard(values.MasterCard, 2);
    // Both bytes are built before this check, so both may question the operator before the block
    // is rejected.
    if (flagsByte.isEmpty() || modeByte.isEmpty() || !master1 || !master2)
        return std::nullopt;

    // The words are laid out as 0 to 3 fixed fields, 4 to 11 the free protocols, 12 zero, 13 and
    // 14 the master card, and 15 zero, sixteen in all.
    QStringList words;
    words << QStringLiteral("00") + hexText(values.ASAdr, 2)
          << hexText(values.RelayT, 2) + hexText(values.REX, 2)
          << QStringLiteral("00") + flagsByte << modeByte + QStringLiteral("00");
    for (const QString* prot :
         {&values.FreeProt1, &values.FreeProt2, &values.FreeProt3, &values.FreeProt4})
        words << splitFreeProt(*prot, 1) << splitFreeProt(*prot, 2);
    words << QStringLiteral("0000") << *master1 << *master2 << QStringLiteral("0000");
    return words;
}
