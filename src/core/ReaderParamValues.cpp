/*
 * Reads the current reader row into a ParamBlockValues, field by field.
 */
#include "core/ReaderParamValues.h"

#include "data/ReaderTable.h"

namespace {
std::optional<int> optionalInt(const Table& readers, const char* field)
{
    // A null field gives nullopt rather than 0, so the three mode fields keep "empty" apart from
    // zero.
    return readers.isNull(field) ? std::nullopt : std::optional<int>(readers.asInt(field));
}
} // namespace

ParamBlockValues paramValuesOfReaderRow(const Table& readers)
{
    using namespace ReaderField;
    ParamBlockValues v;
    // The other fields take the table's own conversion of a null: 0, false or the empty text.
    v.ASAdr = readers.asInt(ASAdr);
    v.RelayT = readers.asInt(RelayT);
    v.REX = readers.asInt(REX);
    v.FuncVEK_RcvOpenDoor = readers.asBool(FuncVEK_RcvOpenDoor);
    v.DevMode = optionalInt(readers, DevMode);
    v.DevMode_MSB = optionalInt(readers, DevMode_MSB);
    v.IsStandalone = optionalInt(readers, IsStandalone);
    v.FreeProt1 = readers.asText(FreeProt1);
    v.FreeProt2 = readers.asText(FreeProt2);
    v.FreeProt3 = readers.asText(FreeProt3);
    v.FreeProt4 = readers.asText(FreeProt4);
    v.MasterCard = readers.asText(MasterCard);
    return v;
}
