#pragma once
// The card table `tblCards`: one row per card slot of the selected reader. Its
// first row, the carrier row, also holds the reader-level values. Its stored
// fields, in order, are the columns of a reader data file.
#include "data/Table.h"

#include <memory>

namespace CardField {
inline constexpr char ID[] = "ID";
inline constexpr char CardNoRead[] = "CardNoRead";
inline constexpr char CardHolder[] = "CardHolder";
inline constexpr char CardNoSaved[] = "CardNoSaved";
inline constexpr char VEKSerial[] = "VEKSerial";
inline constexpr char ASAdr[] = "ASAdr";
inline constexpr char RelayT[] = "RelayT";
inline constexpr char REX[] = "REX";
inline constexpr char Note[] = "Note";
inline constexpr char Version[] = "Version";
inline constexpr char IsCardChanged[] = "IsCardChanged";
inline constexpr char IsParamChanged[] = "IsParamChanged";
inline constexpr char FuncVEK[] = "FuncVEK";
inline constexpr char FuncR_str[] = "FuncR_str";
inline constexpr char FuncVEK_str[] = "FuncVEK_str";
inline constexpr char FuncVEK_RcvOpenDoor[] = "FuncVEK_RcvOpenDoor";
inline constexpr char FreeProt1[] = "FreeProt1";
inline constexpr char FreeProt2[] = "FreeProt2";
inline constexpr char FreeProt3[] = "FreeProt3";
inline constexpr char FreeProt4[] = "FreeProt4";
inline constexpr char MasterCard[] = "MasterCard";
inline constexpr char DevMode[] = "DevMode";
inline constexpr char DevMode_MSB[] = "DevMode_MSB";
inline constexpr char IsStandalone[] = "IsStandalone";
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
