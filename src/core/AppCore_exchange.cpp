/*
 * Creates the card exchange on first request over the workspace's files, then reuses it.
 */
#include "core/AppCore.h"

#include "core/CoreTables.h"
#include "core/ReaderWorkspace.h"
#include "files/CardExchange.h"

CardExchange& AppCore::exchange()
{
    if (!m_exchange)
        m_exchange = std::make_unique<CardExchange>(m_tables->workspace().files());
    return *m_exchange;
}
