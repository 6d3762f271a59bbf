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

void LinkDisplay::setCaption(OperationButton button, const QString& caption)
{
    emit m_link.captionChanged(controlOf(button), caption);
}

void LinkDisplay::setButtonEnabled(OperationButton button, bool enabled)
{
    emit m_link.controlEnabled(controlOf(button), enabled);
}
