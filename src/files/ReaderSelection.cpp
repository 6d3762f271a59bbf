/*
 * Keeps the card table in step with the reader table. attach() installs reactions: a reader row
 * change reloads that reader's file, a post or delete updates the main file button, and a card row
 * move sets the card-row buttons. detach() clears these reactions. The events pointer is checked
 * before each use, so a null one only skips the window's part.
 */
#include "files/ReaderSelection.h"

#include "data/CardTable.h"
#include "data/LastCardId.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "files/CardSlotValues.h"

ReaderSelection::ReaderSelection(FilesContext& context, ReaderSelectionEvents* events)
    : m_ctx(context), m_events(events)
{
}

void ReaderSelection::attach()
{
    m_ctx.readers.setRowChangeReaction([this] { loadSelectedReader(); });
    m_ctx.readers.setAfterPostReaction([this] { readerRowDeleted(); });
    m_ctx.readers.setAfterDeleteReaction([this] { readerRowDeleted(); });
    m_ctx.cards.setRowChangeReaction([this] { currentCardChanged(); });
}

void ReaderSelection::detach()
{
    m_ctx.readers.setRowChangeReaction({});
    m_ctx.readers.setAfterPostReaction({});
    m_ctx.readers.setAfterDeleteReaction({});
    m_ctx.cards.setRowChangeReaction({});
}

void ReaderSelection::loadSelectedReader()
{
    Table& readers = m_ctx.readers;
    Table& cards = m_ctx.cards;
    if (!readers.isEmpty()) {
        const QString fileName = readers.asText(ReaderField::VtdFileN);
        // A card table left closed by a failed "Rename file" or "Remove file"
        // opens again with the next reader selected.
        cards.open();
        {
            // The pause keeps the card row reaction from firing during the clear and the load; it
            // is run once afterwards, when the table holds its final rows.
            RowChangeReactionPause paused(cards);
            cards.clear();
            const QString path = m_ctx.state.activeFolderPath + fileName;
            const vtd::ReadResult loaded = loadTable(cards, path, m_ctx.state.codePage);
            if (!loaded.ok) {
                // A partly read table must not be saved back over the file by
                // the next change: the card table stays empty instead.
                cards.clear();
                m_ctx.reportError(QStringLiteral("%1: %2").arg(path, loaded.error));
            }
        }
        cards.runRowChangeReaction();
        // An empty file name leaves the current file as it was.
        if (!fileName.isEmpty())
            m_ctx.state.setCurrentFile(fileName);
        if (m_events)
            m_events->changeParamsNavy(readers.asBool(ReaderField::ChangeParam));
        m_ctx.updateLastSavedCardId();
        // An empty note is shown as the placeholder, which editNote() turns back into empty text
        // before editing.
        if (readers.asText(ReaderField::Note).isEmpty())
            setFieldValue(readers, ReaderField::Note, kNotePlaceholder);
    }
    m_ctx.updateBtnState();
    if (m_events && m_events->autoScrollRefreshTicked())
        m_events->refreshScrollRequested();
}

// Example: a focused search box gives nullopt whatever the row holds; an unfocused box, open table
// and an empty slot gives false.
std::optional<bool> cardRowButtonsEnabled(bool searchBoxHasFocus, bool cardTableOpen, bool rowHoldsCard)
{
    if (searchBoxHasFocus || !cardTableOpen)
        return std::nullopt;
    return rowHoldsCard;
}

void ReaderSelection::currentCardChanged()
{
    if (!m_events)
        return;
    const bool open = m_ctx.cards.isOpen();
    if (const std::optional<bool> enabled =
            cardRowButtonsEnabled(m_events->searchBoxHasFocus(), open, open && holdsCard(m_ctx.cards)))
        m_events->cardRowButtonsEnabled(*enabled);
}

void ReaderSelection::readerRowDeleted()
{
    // While loading, the worker's row changes must not switch the file buttons.
    if (m_ctx.state.loadingInProgress)
        return;
    m_ctx.setMainFileBtn(!m_ctx.readers.isEmpty());
}
