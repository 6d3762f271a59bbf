#pragma once
// Comparing two sets of card slots (a reader's against its data file, or two
// data files): which slots differ and what an update would do to the first
// to make it hold the second.
#include "data/Table.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

// A card slot as a compare sees it: the card number as decimal text and the
// function code, each empty when there is none.
struct SlotContent {
    QString card;
    QString function;
};
// Entry n is slot n + 1; a slot past the end is empty.
using SlotContents = QList<SlotContent>;

enum class SlotAction {
    Add,      // only the second holds a card
    Remove,   // only the first holds a card
    Change,   // both hold cards, different ones
    Function, // the same card with another function code
};

struct SlotDifference {
    int id = 0;
    QString firstCard;
    QString secondCard;
    SlotAction action = SlotAction::Change;
    bool operator==(const SlotDifference&) const = default;
};

// "add", "remove", "change" or "function".
QString slotActionText(SlotAction action);
// "ID;FIRST_CARD;SECOND_CARD;ACTION"
QString differenceLine(const SlotDifference& difference);
// The column names above difference lines: "ID;<first>;<second>;ACTION".
QString differenceHeader(const QString& firstName, const QString& secondName);

// The differing slots in slot order, up to the longer of the two. With
// `withFunctions` a slot whose card is the same in both (and not empty) also
// differs when its function codes do.
QList<SlotDifference> compareSlots(const SlotContents& first, const SlotContents& second, bool withFunctions);

struct DifferenceCounts {
    int add = 0;
    int remove = 0;
    int change = 0; // a function-only difference is a change too: the slot is written again
};
DifferenceCounts countDifferences(const QList<SlotDifference>& differences);
// "N slots differ: a to add to <first>, r to remove from <first>, c to change
// in <first>", where `first` names what the first set of slots is ("the
// reader"), since "add" and "remove" say nothing without it.
QString differenceSummary(const QList<SlotDifference>& differences, const QString& first);
// What an update that makes reader `serial` (its number as text) hold the second set of slots does
// to it, one line per kind of change that happens ("5 cards will be deleted
// from reader 74565"); empty when nothing differs.
QStringList updateConsequences(const DifferenceCounts& counts, const QString& serial);

// The saved slots of a card table (`CardNoSaved`, `FuncVEK`) as an update
// writes them: a card number 0 is no card, a card without a function code
// gets the default code. Up to the last slot holding a card.
SlotContents savedSlots(const Table& cards);
// The read column (`CardNoRead`) of slots 1 to `count` with the function
// codes read (entry n for slot n + 1; empty when the bus reads none).
// nullopt when one of those slots has no row: the read did not land whole.
std::optional<SlotContents> readSlots(const Table& cards, int count, const QStringList& functions);
