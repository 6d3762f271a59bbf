#pragma once
// The exchange commands of vek02-cli over one data file in a temporary folder.
#include "CliCommandRig.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "support/ReaderFileBuilder.h"

#include <QDir>

// A data file 4321.vtd of 2000 slots; slot 1 holds card 1193046 of "Key_1"
// with the code 40, slot 2 card 77 without a code.
class ExchangeCommandRig : public CliCommandRig {
public:
    ExchangeCommandRig()
    {
        EXPECT_TRUE(ReaderFileBuilder(4321)
                        .set(1, CardField::CardNoSaved, 1193046)
                        .set(1, CardField::CardHolder, QStringLiteral("Key_1"))
                        .set(1, CardField::FuncVEK, QStringLiteral("40"))
                        .set(2, CardField::CardNoSaved, 77)
                        .write(data()));
    }

    QString data() const { return path("4321.vtd"); }
    QStringList archives() const { return QDir(path("4321")).entryList({"*.vtd"}, QDir::Files); }
};
