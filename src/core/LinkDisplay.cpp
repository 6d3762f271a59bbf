#include "core/LinkDisplay.h"

#include "core/LinkOperations.h"

void LinkDisplay::setProgressMax(int maximum)
{
    emit m_link.progressMaxChanged(maximum);
}

void LinkDisplay::stepProgress()
{
    emit m_link.progressStepped();
}

void LinkDisplay::resetProgress()
{
    emit m_link.progressPositionChanged(0);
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
