/*
 * Defines the reader table and builds its rows. readerTableFields lists the stored and calculated
 * fields; makeReaderTable adds the calculated-field handler and the online filter.
 * readerRowFromCarrier builds a row from a loaded card file's carrier row; readerRowForNewFile and
 * readerRowForFoundReader build rows for readers that have no file to read.
 */
#include "data/ReaderTable.h"

#include "data/CalcFields.h"
#include "data/CardTable.h"

std::vector<FieldDef> readerTableFields()
{
    using namespace ReaderField;
    const FieldType I = FieldType::Integer, T = FieldType::Text, B = FieldType::Boolean;
    // Each entry is name, type, text size and calculated flag; the last three fields are
    // calculated.
    return {
        {VtdFileN, T, 50}, {VEKSerial, I}, {Status, T, 10}, {ASAdr, I}, {RelayT, I}, {REX, I},
        {Note, T, 255}, {ChangeParam, B}, {Version, I}, {FuncVEK_RcvOpenDoor, B},
        {FreeProt1, T, 20}, {FreeProt2, T, 20}, {FreeProt3, T, 20}, {FreeProt4, T, 20},
        {MasterCard, T, 10}, {DevMode, I}, {DevMode_MSB, I}, {IsStandalone, I},
        {Version_calc, T, 20, true}, {RelayT_Calc, T, 20, true}, {REX_calc, T, 25, true},
    };
}

std::unique_ptr<Table> makeReaderTable(QObject* parent)
{
    auto table = std::make_unique<Table>(readerTableFields(), parent);
    table->setCalcHandler(tblVEKReadersCalcFields);
    // The field index is looked up once and captured, so the filter does not look up the name
    // again for each row.
    const int status = table->fieldIndex(ReaderField::Status);
    table->setFilter([status](const Table& t, int row) {
        // The match is exact and case-sensitive: only "ONLINE" passes.
        return toText(t.storedValue(row, status)) == kStatusOnline;
    });
    return table;
}

RecordValues readerRowFromCarrier(const Table& cards, const QString& fileName)
{
    auto carrier = [&cards](const char* field) {
        // Always reads stored row 0, the carrier row.
        return cards.storedValue(0, cards.fieldIndex(field));
    };
    // These conversions turn null carrier fields into 0, the empty text or false, so the reader
    // row never holds null for them.
    auto integer = [&](const char* field) { return FieldValue{toInt(carrier(field))}; };
    auto text = [&](const char* field) { return FieldValue{toText(carrier(field))}; };
    auto boolean = [&](const char* field) { return FieldValue{toBool(carrier(field))}; };

    using namespace ReaderField;
    return {
        {VtdFileN, fileName},
        {VEKSerial, integer(VEKSerial)},
        {Status, kStatusOffline},
        {ASAdr, integer(ASAdr)},
        {RelayT, integer(RelayT)},
        {REX, integer(REX)},
        {Note, text(Note)},
        {ChangeParam, boolean(CardField::IsParamChanged)},
        {Version, integer(Version)},
        {FuncVEK_RcvOpenDoor, boolean(FuncVEK_RcvOpenDoor)},
        {FreeProt1, text(FreeProt1)},
        {FreeProt2, text(FreeProt2)},
        {FreeProt3, text(FreeProt3)},
        {FreeProt4, text(FreeProt4)},
        {MasterCard, text(MasterCard)},
        {DevMode, integer(DevMode)},
        {DevMode_MSB, integer(DevMode_MSB)},
        {IsStandalone, integer(IsStandalone)},
    };
}

namespace {
RecordValues readerRowWithoutFile(const QString& fileName, qint32 serial, const QString& status)
{
    using namespace ReaderField;
    // Only these six fields are given; the others are left out of the record.
    return {{VtdFileN, fileName}, {VEKSerial, serial}, {Status, status},
            {ASAdr, 0},           {RelayT, kDefaultRelayT}, {REX, 0}};
}
} // namespace

RecordValues readerRowForNewFile(const QString& fileName)
{
    return readerRowWithoutFile(fileName, 0, kStatusOffline);
}

RecordValues readerRowForFoundReader(qint32 serial)
{
    // The file name is the serial number with ".vtd", so serial 12345 gives "12345.vtd".
    return readerRowWithoutFile(QString::number(serial) + QStringLiteral(".vtd"), serial, kStatusOnline);
}
