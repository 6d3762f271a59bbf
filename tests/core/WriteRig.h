#pragma once
// The link operations over the in-process simulator, with the helpers the
// write tests share: slots marked for change, the reader's memory as hex.
#include "CoreLinkRig.h"

#include "data/FieldOperations.h"
#include "data/TableFile.h"
#include "link/OperationSequencer.h"

// AS address 5, relay time 6, REX 2, R contact on, free protocols 12AB, -,
// 0012ABCD, -, master card 1193046, "reader", "NOT check A-line", "MSB",
// edited into the selected reader row.
inline void setExampleParams(Table& readers)
{
    using namespace ReaderField;
    readers.edit();
    readers.setValue(ASAdr, qint32(5));
    readers.setValue(RelayT, qint32(6));
    readers.setValue(REX, qint32(2));
    readers.setValue(FuncVEK_RcvOpenDoor, true);
    readers.setValue(FreeProt1, QStringLiteral("12AB"));
    readers.setValue(FreeProt2, QString());
    readers.setValue(FreeProt3, QStringLiteral("0012ABCD"));
    readers.setValue(FreeProt4, QString());
    readers.setValue(MasterCard, QStringLiteral("1193046"));
    readers.setValue(DevMode, qint32(1));
    readers.setValue(IsStandalone, qint32(1));
    readers.setValue(DevMode_MSB, qint32(1));
    readers.setValue(ChangeParam, true);
    readers.post();
}

// The first 30 bytes of the parameter block of setExampleParams().
inline const QByteArray ExampleBlock = "0005060200289800000012AB000000000012ABCD00000000000000123456";

// What a card slot holds as the reader would be written from it: the card
// number in decimal (empty: none) and the function code; for a table or a
// file also its mark for change.
struct SlotState {
    QString card;
    QString func;
    bool marked = false;
    bool operator==(const SlotState&) const = default;
};

inline void PrintTo(const SlotState& s, std::ostream* os)
{
    *os << s.card.toStdString() << '/' << s.func.toStdString() << (s.marked ? " marked" : "");
}

// Slot `id` of a card table.
inline SlotState slotOf(const Table& cards, int id)
{
    for (int row = 0; row < cards.storedRowCount(); ++row) {
        if (toInt(cards.storedValue(row, cards.fieldIndex(CardField::ID))) != id)
            continue;
        const auto text = [&](const char* field) { return toText(cards.storedValue(row, cards.fieldIndex(field))); };
        return {text(CardField::CardNoSaved), text(CardField::FuncVEK),
                toBool(cards.storedValue(row, cards.fieldIndex(CardField::IsCardChanged)))};
    }
    return {QStringLiteral("<no row>"), QString(), false};
}

inline const char* busName(BusKind bus)
{
    return bus == BusKind::Hlm ? "HLM:BUS" : "M:BUS";
}

struct WriteRig : CoreLinkRig {
    explicit WriteRig(BusKind bus, int slotCount = 2000, int version = 0x206)
        : CoreLinkRig(simConfigFor(bus, {{quint32(Serial), slotCount, version}}))
    {
        connectReader(Serial);
        QObject::connect(link.get(), &LinkOperations::slotWritten,
                         [this](int id, bool ok) { slotLines << QStringLiteral("%1;%2").arg(id).arg(ok ? "OK" : "FAILED"); });
    }

    // The card row of slot `id` holds `cardNo` and `func` and is marked for change.
    void mark(int id, const QVariant& cardNo, const QString& func = QStringLiteral("41"), bool marked = true)
    {
        Table& cards = ws.cards();
        ASSERT_TRUE(cards.locate(CardField::ID, FieldValue(qint32(id))));
        cards.edit();
        cards.setValue(CardField::CardNoSaved, cardNo.isNull() ? FieldValue() : FieldValue(qint32(cardNo.toInt())));
        cards.setValue(CardField::FuncVEK, func.isEmpty() ? FieldValue() : FieldValue(func));
        cards.setValue(CardField::IsCardChanged, marked);
        cards.post();
    }
    bool isMarked(int id)
    {
        const Table& cards = ws.cards();
        for (int row = 0; row < cards.storedRowCount(); ++row)
            if (toInt(cards.storedValue(row, cards.fieldIndex(CardField::ID))) == id)
                return toBool(cards.storedValue(row, cards.fieldIndex(CardField::IsCardChanged)));
        return false;
    }

    // The reader's memory at `address`, as upper-case hex.
    QByteArray memory(int address, int length) { return reader(Serial).read(address, length).toHex().toUpper(); }
    QByteArray slot(int id) { return memory(SimReader::slotAddress(id), 8); }
    // Slot `id` of the reader's memory, unmarked: "FFFFFF" is no card.
    SlotState readerSlot(int id)
    {
        const QByteArray bytes = slot(id);
        const QString card = QString::fromLatin1(bytes.mid(6, 6));
        return {card == QLatin1String("FFFFFF") ? QString() : QString::number(card.toInt(nullptr, 16)),
                QString::fromLatin1(bytes.left(2)), false};
    }
    // The card table as saved in the reader's data file.
    std::unique_ptr<Table> savedFile()
    {
        auto saved = makeCardTable();
        EXPECT_TRUE(loadTable(*saved, ws.state().currentFilePath()).ok);
        return saved;
    }

    // The bodies of the M:BUS write frames sent, from their address on.
    QStringList mbusWrites() const
    {
        QStringList writes;
        for (const QString& body : sentLike(QStringLiteral("FFFFFF012345080000")))
            writes << body.mid(26, body.size() - 28);
        return writes;
    }
    // The HLM:BUS word writes sent (location and word).
    QStringList hlmWrites() const { return sentLike(QStringLiteral("82")); }

    QStringList slotLines;
};
