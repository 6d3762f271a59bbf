#pragma once
// The exchange commands of vek02-cli over one data file in a temporary folder.
#include "CliCommandRig.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "data/TableHelpers.h"

#include <QDir>

// A data file 4321.vtd of 2000 slots; slot 1 holds card 1193046 of "Key_1"
// with the code 40, slot 2 card 77 without a code.
class ExchangeCommandRig : public CliCommandRig {
public:
    ExchangeCommandRig()
    {
        auto cards = makeCardTable();
        fillNewCardTable(*cards);
        setNewFileCarrierDefaults(*cards, 4321);
        cards->locate(CardField::ID, 1);
        SetFieldValue(*cards, CardField::CardNoSaved, 1193046);
        SetFieldValue(*cards, CardField::CardHolder, QStringLiteral("Key_1"));
        SetFieldValue(*cards, CardField::FuncVEK, QStringLiteral("40"));
        cards->locate(CardField::ID, 2);
        SetFieldValue(*cards, CardField::CardNoSaved, 77);
        EXPECT_TRUE(saveTable(*cards, data()).ok);
    }

    QString data() const { return path("4321.vtd"); }
    QStringList archives() const { return QDir(path("4321")).entryList({"*.vtd"}, QDir::Files); }
};
