#pragma once
// The reader table `tblVEKReaders`: one row per reader data file of the active
// folder, with the reader-level values and the online status. It is never
// saved; it is rebuilt from the files' carrier rows.
#include "data/ReaderLevelFields.h"
#include "data/Table.h"

#include <memory>

namespace ReaderField {
using namespace ReaderLevelField;
inline constexpr char VtdFileN[] = "VtdFileN";
inline constexpr char Status[] = "Status";
inline constexpr char ChangeParam[] = "ChangeParam";
inline constexpr char Version_calc[] = "Version_calc";
inline constexpr char RelayT_Calc[] = "RelayT_Calc";
inline constexpr char REX_calc[] = "REX_calc";
} // namespace ReaderField

inline const QString kStatusOnline = QStringLiteral("ONLINE");
inline const QString kStatusOffline = QStringLiteral("OFFLINE");
// Shown in the reader row in place of an empty note; never stored in a file.
inline const QString kNotePlaceholder = QStringLiteral("[Click to change]");
// Relay time of a reader row made without a file: 3 seconds.
inline constexpr qint32 kDefaultRelayT = 6;

std::vector<FieldDef> readerTableFields();

// An empty reader table with its calculated fields and its filter condition
// `Status` = "ONLINE" (off until switched on).
std::unique_ptr<Table> makeReaderTable(QObject* parent = nullptr);

// The reader row built from the carrier row (first stored row) of a freshly
// loaded card table; null carrier fields give 0, the empty text or false.
RecordValues readerRowFromCarrier(const Table& cards, const QString& fileName);
// The row "Create file" appends for a new file.
RecordValues readerRowForNewFile(const QString& fileName);
// The row appended for a reader found on the bus that has no file yet.
RecordValues readerRowForFoundReader(qint32 serial);
