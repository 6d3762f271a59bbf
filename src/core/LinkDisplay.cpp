/*
 * Passes each progress, clock, running and availability report of an operation on to the link
 * operations, mostly as the matching signal.
 */
#include "core/LinkDisplay.h"

#include "core/LinkOperations.h"
#include "core/RunProgress.h"

void LinkDisplay::progress(Operation operation, int done, int total)
{
    emit m_link.operationProgress(operation, done, total);
}

void LinkDisplay::runProgress(Operation operation, int done, int total)
{
    // Run progress is not a signal: it goes to the RunProgress object, which keeps the run's slots
    // and times.
    m_link.runProgress().report(operation, done, total);
}

void LinkDisplay::startTimeElapsed()
{
    emit m_link.elapsedClockStarted();
}

void LinkDisplay::stopTimeElapsed()
{
    emit m_link.elapsedClockStopped();
}

void LinkDisplay::operationRunning(Operation operation, bool running)
{
    emit m_link.operationRunningChanged(operation, running);
}

void LinkDisplay::operationAvailable(Operation operation, bool available)
{
    emit m_link.operationAvailableChanged(operation, available);
}
