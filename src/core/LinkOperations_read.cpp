// "Read All Cards", "Read All functions" and "Get parameters". Whether one
// may start (an open port, no other operation running) is decided by the read
// operations before anything changes.
#include "core/LinkOperations.h"

#include "link/ReadOperations.h"

bool LinkOperations::readAllCards()
{
    return startOnSelectedReader(Operation::ReadCards, [this] { return m_reads->readAllCards(); });
}

bool LinkOperations::readAllFunctions()
{
    return startOnSelectedReader(Operation::ReadFunctions, [this] { return m_reads->readAllFunctions(); });
}

bool LinkOperations::getParameters()
{
    return startOnSelectedReader(Operation::GetParameters, [this] { return m_reads->getParameters(); });
}
