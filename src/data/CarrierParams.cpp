/*
 * Carries reader parameters from the reader table's current row into a CarrierParams value, and
 * from such a value into the card table's first row. The second step saves the current position,
 * edits and posts the first row, then returns to the saved row.
 */
#include "data/CarrierParams.h"

#include "data/CardTable.h"
#include "data/TableScopes.h"

CarrierParams carrierParamsFromReaderRow(const Table& readers)
{
    using namespace ReaderField;
    CarrierParams p;
    p.vekSerial = readers.asInt(VEKSerial);
    p.asAdr = readers.asInt(ASAdr);
    p.relayT = readers.asInt(RelayT);
    p.rex = readers.asInt(REX);
    p.funcRcvOpenDoor = readers.asBool(FuncVEK_RcvOpenDoor);
    // Reads each protocol and master card field as text, so an empty field becomes an empty
    // string.
    auto text = [&readers](const char* field) { return readers.asText(field); };
    p.freeProt = {text(FreeProt1), text(FreeProt2), text(FreeProt3), text(FreeProt4)};
    p.masterCard = text(MasterCard);
    p.devMode = readers.asInt(DevMode);
    p.devModeMsb = readers.asInt(DevMode_MSB);
    p.isStandalone = readers.asInt(IsStandalone);
    return p;
}

bool putParamsInCarrier(Table& cards, const CarrierParams& p)
{
    // Saved before first() moves, so the operator's row can be restored afterwards.
    const Bookmark current = cards.bookmark();
    DisplaySuspension suspended(cards);
    // An empty table or a refused edit returns false without restoring the bookmark; the display
    // suspension still ends with its scope.
    if (!cards.first() || !cards.edit())
        return false;
    using namespace CardField;
    // IsParamChanged is cleared together with the values, so the carrier row no longer counts as
    // changed.
    const RecordValues values{
        {VEKSerial, p.vekSerial},
        {ASAdr, p.asAdr},
        {RelayT, p.relayT},
        {REX, p.rex},
        {IsParamChanged, false},
        {FuncVEK_RcvOpenDoor, p.funcRcvOpenDoor},
        {FreeProt1, p.freeProt[0]},
        {FreeProt2, p.freeProt[1]},
        {FreeProt3, p.freeProt[2]},
        {FreeProt4, p.freeProt[3]},
        {MasterCard, p.masterCard},
        {DevMode, p.devMode},
        {DevMode_MSB, p.devModeMsb},
        {IsStandalone, p.isStandalone},
    };
    for (const NamedValue& v : values)
        cards.setValue(v.field, v.value);
    cards.post();
    // Posting first means the move back does not leave the carrier row in edit.
    cards.gotoBookmark(current);
    return true;
}
