/*
 * Keeps the card table and the main-window state in step with the selected reader and the current
 * card. attach installs the three reactions on the two tables. Moving to a reader row loads that
 * reader's file into the card table; moving to a card row sets the card-row buttons; posting or
 * deleting a reader row sets the file buttons. Each hook may be absent: call skips a missing hook,
 * and ask treats a missing query as false.
 */
#include "data/ReaderSelection.h"

#include "data/CardTable.h"
#include "data/LastCardId.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/TableHelpers.h"
#include "data/TableScopes.h"


namespace {
template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

template <typename Hook>
bool ask(const Hook& hook)
{
    return hook && hook();
}
} // namespace

ReaderSelection::ReaderSelection(Table& readers, Table& cards, ReaderSelectionHooks hooks)
    : m_readers(readers), m_cards(cards), m_hooks(std::move(hooks))
{
}

void ReaderSelection::attach()
{
    // After-post uses the same reaction as after-delete, so the file buttons also follow a post.
    m_readers.setRowChangeReaction([this] { loadSelectedReader(); });
    m_readers.setAfterPostReaction([this] { readerRowDeleted(); });
    m_readers.setAfterDeleteReaction([this] { readerRowDeleted(); });
    m_cards.setRowChangeReaction([this] { currentCardChanged(); });
}

void ReaderSelection::loadSelectedReader()
{
    if (!m_readers.isEmpty()) {
        const QString fileName = m_readers.asText(ReaderField::VtdFileN);
        {
            // Card row changes are paused while the table is cleared and loaded, and the reaction
            // then runs once, below, on the loaded table.
            RowChangeReactionPause paused(m_cards);
            m_cards.clear();
            // Without a folder hook, the path is the file name alone.
            const QString folder = m_hooks.activeFolderPath ? m_hooks.activeFolderPath() : QString();
            const QString path = folder + fileName;
            const vtd::ReadResult loaded = loadTable(m_cards, path, m_codePage);
            if (!loaded.ok) {
                // A partly read table must not be saved back over the file by
                // the next change: the card table stays empty instead.
                m_cards.clear();
                call(m_hooks.reportError, QStringLiteral("%1: %2").arg(path, loaded.error));
            }
        }
        m_cards.runRowChangeReaction();
        if (!fileName.isEmpty())
            call(m_hooks.setCurrentFile, fileName);
        call(m_hooks.setChangeParamsNavy, m_readers.asBool(ReaderField::ChangeParam));
        call(m_hooks.setLastCardIdText, UpdateLastSavedCardID(m_cards));
        // A reader without a note gets the placeholder shown in its row.
        if (m_readers.asText(ReaderField::Note).isEmpty())
            SetFieldValue(m_readers, ReaderField::Note, kNotePlaceholder);
    }
    // These two steps also run when the reader table is empty.
    call(m_hooks.updateBtnState);
    if (ask(m_hooks.autoScrollRefreshTicked))
        call(m_hooks.enableRefreshScroll);
}

void ReaderSelection::currentCardChanged()
{
    if (ask(m_hooks.searchBoxHasFocus) || !m_cards.isOpen())
        return;
    // The buttons depend on the field being null, not on it being 0, so a slot that stores 0 still
    // enables them, unlike lastUsedSlot.
    call(m_hooks.setCardRowButtonsEnabled, !m_cards.isNull(CardField::CardNoSaved));
}

void ReaderSelection::readerRowDeleted()
{
    if (ask(m_hooks.loadingInProgress))
        return;
    call(m_hooks.setMainFileBtn, !m_readers.isEmpty());
}
