#pragma once
#include "link/StepPlan.h"

#include <QStringList>
#include <functional>

// A plan that hands the reply actions and the ticks it is given to the test.
struct TestPlan : StepPlan {
    std::function<void(ReplyAction action, const QString& body)> reply;
    // True: the tick was the plan's.
    std::function<bool(StepTimerId id)> tick;

    bool onReply(ReplyAction action, const QString& body) override
    {
        if (!reply)
            return false;
        reply(action, body);
        return true;
    }
    bool onTick(StepTimerId id) override { return tick && tick(id); }

    // The bodies of one reply action.
    void collect(ReplyAction wanted, QStringList& bodies)
    {
        reply = [wanted, &bodies](ReplyAction action, const QString& body) {
            if (action == wanted)
                bodies << body;
        };
    }
};
