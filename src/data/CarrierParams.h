#pragma once
// The reader parameters that travel in the card table's carrier row. Defaults
// are those of a new data file: relay time 3 seconds, everything else 0, false
// or the empty text.
#include "data/ReaderTable.h"

#include <array>

struct CarrierParams {
    qint32 vekSerial = 0;
    qint32 asAdr = 0;
    qint32 relayT = kDefaultRelayT;
    qint32 rex = 0;
    bool funcRcvOpenDoor = false;
    std::array<QString, 4> freeProt{}; // stored as texts, empty ones included
    QString masterCard;
    qint32 devMode = 0;
    qint32 devModeMsb = 0;
    qint32 isStandalone = 0;
};

// The parameters of the reader table's current row; nulls give 0, false or the
// empty text.
CarrierParams carrierParamsFromReaderRow(const Table& readers);

// Puts the parameters into the carrier row (the first row) with
// `IsParamChanged` false, leaving the slot fields, `Note` and `Version` alone,
// and returns to the row that was current. Moving to the carrier row and back
// runs the row-change reaction like any move. False when the table is empty.
bool putParamsInCarrier(Table& cards, const CarrierParams& params);
