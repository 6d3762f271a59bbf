#pragma once
// The cards the plan gives one door on a day, as compile puts them into the
// door's file: those valid that day with a grant at the door, with its code.
#include "plan/DoorCompile.h"
#include "plan/PlanTypes.h"

WantedCards wantedAtDoor(const PlanContent& plan, int doorId, const QDate& day);
