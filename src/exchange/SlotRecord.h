#pragma once
// One card slot as the exchange formats see it, apart from any table.
#include <QString>
#include <optional>

struct SlotRecord {
    std::optional<qint32> id;     // ID
    std::optional<qint64> cardNo; // CardNoSaved; nullopt is an empty slot
    QString holder;               // CardHolder; null is empty
    QString funcCode;             // FuncVEK; null is empty
};

// What one line of an import file does to the slot it names. A value is only
// assigned when its `set...` flag is on; the rest of the slot keeps its value.
struct SlotChange {
    int line = 0; // counting from 1
    qint32 id = 0;
    bool setCardNo = false;
    std::optional<qint64> cardNo; // nullopt empties the slot
    bool setHolder = false;
    QString holder;
    bool setFuncCode = false;
    std::optional<QString> funcCode; // nullopt: no function
};
