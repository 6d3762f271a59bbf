#pragma once
// A card table and a reader table as the window holds them for one reader:
// `slotCount` empty slots, the carrier values of a reader, and the reader row
// built from them. Tests set cards with setCard().
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"

struct CardListRig {
    explicit CardListRig(int slotCount = 2000)
    {
        appendEmptyCardSlots(*cards, 1, slotCount);
        cards->first();
        setNewFileCarrierDefaults(*cards, 4321);
        cards->edit();
        cards->setValue(CardField::MasterCard, 0);
        cards->setValue(CardField::ASAdr, 12);
        cards->setValue(CardField::Note, QStringLiteral("Main entrance"));
        cards->setValue(CardField::Version, 0x103);
        cards->post();
        refreshReader();
    }

    void refreshReader()
    {
        readers->clear();
        readers->appendRecord(readerRowFromCarrier(*cards, QStringLiteral("Door 1.vtd")));
    }

    void setCard(int id, qint32 cardNo, const QString& holder = {}, const QString& func = QStringLiteral("41"),
                 bool changed = false)
    {
        cards->moveToRecNo(id);
        cards->edit();
        cards->setValue(CardField::CardNoSaved, cardNo);
        cards->setValue(CardField::CardHolder, holder);
        cards->setValue(CardField::FuncVEK, func);
        cards->setValue(CardField::IsCardChanged, changed);
        cards->post();
    }

    std::unique_ptr<Table> cards = makeCardTable();
    std::unique_ptr<Table> readers = makeReaderTable();
};
