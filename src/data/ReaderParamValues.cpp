/*
 * Moves a reader's parameter block between the reader table and the card table.
 * paramValuesOfReaderRow reads the current reader row into ParamBlockValues. putParamsInCarrier
 * writes such values, with a serial number, into the first card row and then returns to the row
 * that was current.
 */
#include "data/ReaderParamValues.h"

#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableScopes.h"

namespace {
std::optional<int> optionalInt(const Table& readers, const char* field)
{
    // A null stays apart from 0, so an empty reader-mode field can be told apart from a mode of 0.
    return readers.isNull(field) ? std::nullopt : std::optional<int>(readers.asInt(field));
}
} // namespace

ParamBlockValues paramValuesOfReaderRow(const Table& readers)
{
    using namespace ReaderField;
    ParamBlockValues v;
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

bool putParamsInCarrier(Table& cards, qint32 serial, const ParamBlockValues& p)
{
    // The bookmark is taken before moving to the first row so the earlier row can be restored at
    // the end.
    const Bookmark current = cards.bookmark();
    DisplaySuspension suspended(cards);
    // An empty table has no carrier row, so the function returns false and nothing is written.
    if (!cards.first() || !cards.edit())
        return false;
    using namespace CardField;
    // Note, Version and the slot fields are missing from the list and keep their stored values;
    // IsParamChanged is cleared because the values now match what was just written.
    const RecordValues values{
        {VEKSerial, serial},
        {ASAdr, qint32(p.ASAdr)},
        {RelayT, qint32(p.RelayT)},
        {REX, qint32(p.REX)},
        {IsParamChanged, false},
        {FuncVEK_RcvOpenDoor, p.FuncVEK_RcvOpenDoor},
        {FreeProt1, p.FreeProt1},
        {FreeProt2, p.FreeProt2},
        {FreeProt3, p.FreeProt3},
        {FreeProt4, p.FreeProt4},
        {MasterCard, p.MasterCard},
        {DevMode, qint32(p.DevMode.value_or(0))},
        {DevMode_MSB, qint32(p.DevMode_MSB.value_or(0))},
        {IsStandalone, qint32(p.IsStandalone.value_or(0))},
    };
    for (const NamedValue& v : values)
        cards.setValue(v.field, v.value);
    cards.post();
    cards.gotoBookmark(current);
    return true;
}
