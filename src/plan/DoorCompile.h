#pragma once
// What compiling the plan does to one door's data file. The file decides
// where a card sits: a card keeps its slot, a new card takes the lowest free
// slot, a card the plan no longer gives this door leaves its slot empty, and
// every slot whose card or function code changes is marked for change, so
// that the next sync writes exactly those slots into the reader.
#include "plan/DoorFile.h"

#include <QList>
#include <functional>
#include <vector>

struct WantedCard {
    qint64 number = 0;
    QString code;   // function code, upper case
    QString person; // written beside the card when it takes a slot
};
// By card number, ascending, each card once: looked up by halving, which
// costs a fraction of a tree's walk over scattered nodes.
using WantedCards = std::vector<WantedCard>;

// One slot the compile changes: its card or its function code, so it is marked.
struct SlotEdit {
    int row = 0;
    int id = 0;
    qint64 beforeCard = 0; // 0: empty
    QString beforeCode;
    qint64 afterCard = 0;
    QString afterCode;
    QString person;        // the CardHolder after the edit
};

struct DoorCompileResult {
    bool refused = false;
    QString reason;
    QList<SlotEdit> edits;
    int added = 0;
    int removed = 0; // pruned ones included
    int changed = 0; // another function code
    QList<qint64> unplanned; // cards of the file that the plan does not hold, kept
    int slotCount = 0;
    bool changesFile() const { return !edits.isEmpty(); }
};

// `wanted`: the cards valid today that the plan gives this door.
// `planHolds`: whether the plan holds a card at all (for any door).
// `prune`: empty the slots of cards the plan does not hold, too.
// A door whose cards do not fit its reader's slots is refused with no edit.
DoorCompileResult compileDoor(const std::vector<vtd::Row>& rows, const WantedCards& wanted,
                              const std::function<bool(qint64)>& planHolds, bool prune);
// Puts the edits into the rows. `codePage`: a person it cannot hold is left out.
void applyDoorCompile(std::vector<vtd::Row>& rows, const QList<SlotEdit>& edits, const QString& codePage);

// "slot 12: 8117589 40", or "slot 12: empty"
QString slotText(int id, qint64 card, const QString& code);
