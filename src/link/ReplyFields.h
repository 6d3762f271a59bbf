#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Fields of reply bodies (see replyBody). Positions count from 1, as in the
// reader documentation; which layout applies is decided by the step waiting
// for the reply.

// Characters `from` to `to` (1-based, inclusive); shorter or empty past the end.
QString bodyChars(const QString& body, int from, int to);

namespace HlmReply {
// An acknowledgement is OK when the body is "1".
bool isAckOk(const QString& body);
// A search answer: character 1 is "5" and character 7 is "1".
bool isReaderFound(const QString& body);
// Serial number of a search answer, decimal: characters 2 to 6.
std::optional<QString> foundSerial(const QString& body);
// "0800" (4000-slot reader) or "0180" (2000-slot reader) in characters 1 to 4.
bool isVersion(const QString& body);
// Software version number: characters 6 to 8.
std::optional<qint64> versionNumber(const QString& body);
// The card slots of the reader that sent a version reply: "0800" tells
// LargeReaderSlots, "0180" SmallReaderSlots; nullopt for any other body.
inline constexpr int SmallReaderSlots = 2000;
inline constexpr int LargeReaderSlots = 4000;
std::optional<int> readerSlots(const QString& body);
// Number of used slots: the whole body.
std::optional<qint64> cardCount(const QString& body);
// A memory read of a card number starts with "FF".
bool isCardNumberRead(const QString& body);
// The card number of an empty slot as cardNumber() gives it.
inline const QString EmptySlotNumber = QStringLiteral("16777215");
// Readers from software 0.0.12 on report their used-slot count.
inline constexpr qint64 FirstVersionWithCardCount = 0xC;
// Card number of a memory read, decimal: characters 3 to 8 (EmptySlotNumber: empty slot).
std::optional<QString> cardNumber(const QString& body);
// Function code of a memory read: characters 1 and 2 ("FF": none).
QString functionCode(const QString& body);
} // namespace HlmReply

namespace MbusReply {
// The filler line "." that may come before an acknowledgement.
bool isFiller(const QString& body);
// An acknowledgement is OK when the body contains "(".
bool isAckOk(const QString& body);
// Serial number of a search answer, decimal: characters 2 to 7 ("0": nothing found).
std::optional<QString> foundSerial(const QString& body);
// The version as shown: decimal values of the bytes at 26-27, 28-29, 30-31 joined by ".".
std::optional<QString> versionDisplay(const QString& body);
// Software version number: characters 27, 29 and 31 put together.
std::optional<qint64> versionNumber(const QString& body);
// Number of used slots: characters 22 to 25.
std::optional<qint64> cardCount(const QString& body);
// Four card slots of 16 digits, oldest first: characters 30 to 93.
std::optional<QStringList> cardSlots(const QString& body);
// The 64 digits of the parameter block: positions L - 65 to L - 2 of a body of length L.
std::optional<QString> paramBlock(const QString& body);
// The echo of a write repeats the data written from character 30 on.
bool writeEchoMatches(const QString& body, const QString& dataWritten);
} // namespace MbusReply
