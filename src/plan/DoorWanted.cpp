#include "plan/DoorWanted.h"

std::map<qint64, WantedCard> wantedAtDoor(const PlanContent& plan, int doorId, const QDate& day)
{
    std::map<qint64, WantedCard> wanted;
    for (const auto& [number, card] : plan.cards) {
        const auto grant = card.grants.constFind(doorId);
        if (grant != card.grants.cend() && card.validOn(day))
            wanted.emplace_hint(wanted.end(), number, WantedCard{*grant, card.person});
    }
    return wanted;
}
