/*
 * Selects the plan's cards that have a grant at one door and are valid on the given day, each with
 * its function code.
 */
#include "plan/DoorWanted.h"

WantedCards wantedAtDoor(const PlanContent& plan, int doorId, const QDate& day)
{
    WantedCards wanted;
    for (const auto& [number, card] : plan.cards) {
        const auto grant = card.grants.constFind(doorId);
        if (grant != card.grants.cend() && card.validOn(day))
            wanted.push_back(WantedCard{number, *grant, card.person});
    }
    return wanted;
}
