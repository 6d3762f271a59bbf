#pragma once
#include "link/StepPlan.h"

#include <QStringList>
#include <functional>

// A plan that hands the reply actions it is given to the test, and moves the
// operation where the test says.
struct TestPlan : StepPlan {
    // Sees every action, the commands sent (ReadSent, ResetSent) included.
    std::function<void(ReplyAction action, const QString& body)> reply;
    // Where the operation goes after an action; it stays in its step when unset.
    std::function<StepOutcome(ReplyAction action, const QString& body)> outcome;

    std::optional<StepOutcome> onReply(ReplyAction action, const QString& body) override
    {
        if (!reply && !outcome)
            return std::nullopt;
        if (reply)
            reply(action, body);
        return outcome ? outcome(action, body) : StepOutcome::stay();
    }

    // The bodies of one reply action.
    void collect(ReplyAction wanted, QStringList& bodies)
    {
        reply = [wanted, &bodies](ReplyAction action, const QString& body) {
            if (action == wanted)
                bodies << body;
        };
    }
};
