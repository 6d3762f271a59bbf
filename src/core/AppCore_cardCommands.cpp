/*
 * Creates the card commands on first request and returns that same instance afterwards.
 */
#include "core/AppCore.h"

#include "core/CardCommands.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"

CardCommands& AppCore::cardCommands()
{
    if (!m_cardCommands)
        m_cardCommands = std::make_unique<CardCommands>(m_tables->workspace(), *m_link, m_questions);
    return *m_cardCommands;
}
