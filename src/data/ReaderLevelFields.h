#pragma once
// The reader-level values: fields of the reader table, and of the card table's
// carrier row under the same names. CardField and ReaderField both take them
// from here, so CardField::Note and ReaderField::Note are one name.
namespace ReaderLevelField {
inline constexpr char VEKSerial[] = "VEKSerial";
inline constexpr char ASAdr[] = "ASAdr";
inline constexpr char RelayT[] = "RelayT";
inline constexpr char REX[] = "REX";
inline constexpr char Note[] = "Note";
inline constexpr char Version[] = "Version";
inline constexpr char FuncVEK_RcvOpenDoor[] = "FuncVEK_RcvOpenDoor";
inline constexpr char FreeProt1[] = "FreeProt1";
inline constexpr char FreeProt2[] = "FreeProt2";
inline constexpr char FreeProt3[] = "FreeProt3";
inline constexpr char FreeProt4[] = "FreeProt4";
inline constexpr char MasterCard[] = "MasterCard";
inline constexpr char DevMode[] = "DevMode";
inline constexpr char DevMode_MSB[] = "DevMode_MSB";
inline constexpr char IsStandalone[] = "IsStandalone";
} // namespace ReaderLevelField
