/*
 * Defines the card table's fields and carrier field list and builds the table with its
 * calculated-field handler.
 */
#include "data/CardTable.h"

#include "data/CalcFields.h"

std::vector<FieldDef> cardTableFields()
{
    using namespace CardField;
    const FieldType I = FieldType::Integer, T = FieldType::Text, B = FieldType::Boolean;
    // The order here is the file column order, so moving an entry changes the file layout; the
    // fourth value marks a field as calculated.
    return {
        {ID, I},          {CardNoRead, I},       {CardHolder, T, 60},  {CardNoSaved, I},
        {VEKSerial, I},   {ASAdr, I},            {RelayT, I},          {REX, I},
        {Note, T, 255},   {Version, I},          {IsCardChanged, B},   {IsParamChanged, B},
        {FuncVEK, T, 20}, {FuncR_str, B, 0, true}, {FuncVEK_str, T, 50, true},
        {FuncVEK_RcvOpenDoor, B},
        {FreeProt1, T, 20}, {FreeProt2, T, 20}, {FreeProt3, T, 20}, {FreeProt4, T, 20},
        {MasterCard, T, 10},
        {DevMode, I},     {DevMode_MSB, I},      {IsStandalone, I},
    };
}

QStringList carrierFieldNames()
{
    using namespace CardField;
    // Kept in table order to match carrierFieldNames' contract.
    return {VEKSerial, ASAdr, RelayT, REX, Note, Version, IsParamChanged, FuncVEK_RcvOpenDoor,
            FreeProt1, FreeProt2, FreeProt3, FreeProt4, MasterCard, DevMode, DevMode_MSB, IsStandalone};
}

std::unique_ptr<Table> makeCardTable(QObject* parent)
{
    auto table = std::make_unique<Table>(cardTableFields(), parent);
    // Without this handler FuncR_str and FuncVEK_str would stay null.
    table->setCalcHandler(tblCardsCalcFields);
    return table;
}
