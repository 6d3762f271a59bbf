#pragma once
// The card table `tblCards`: one row per card slot of the selected reader. Its
// first row, the carrier row, also holds the reader-level values. Its stored
// fields, in order, are the columns of a reader data file.
#include "data/ReaderLevelFields.h"
#include "data/Table.h"

#include <memory>

namespace CardField {
using namespace ReaderLevelField;
inline constexpr char ID[] = "ID";
inline constexpr char CardNoRead[] = "CardNoRead";
inline constexpr char CardHolder[] = "CardHolder";
inline constexpr char CardNoSaved[] = "CardNoSaved";
inline constexpr char IsCardChanged[] = "IsCardChanged";
inline constexpr char IsParamChanged[] = "IsParamChanged";
inline constexpr char FuncVEK[] = "FuncVEK";
inline constexpr char FuncR_str[] = "FuncR_str";
inline constexpr char FuncVEK_str[] = "FuncVEK_str";
} // namespace CardField

// The two sizes of reader memory, in card slots.
inline constexpr int kSmallReaderSlots = 2000;
inline constexpr int kLargeReaderSlots = 4000;

// The 24 fields in file column order; FuncR_str and FuncVEK_str are calculated.
std::vector<FieldDef> cardTableFields();
// The reader-level fields that only the carrier row fills, in table order.
QStringList carrierFieldNames();

// An empty card table with its calculated fields (tblCardsCalcFields).
std::unique_ptr<Table> makeCardTable(QObject* parent = nullptr);
