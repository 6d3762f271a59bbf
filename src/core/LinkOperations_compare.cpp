// The last "Read All Cards" against the reader's file: what differs, and the
// marks that make "Update cards" write exactly that.
#include "core/LinkOperations.h"

#include "core/ReaderWorkspace.h"
#include "data/CardTable.h"
#include "files/CardSlotValues.h"
#include "files/ReaderFileSave.h"

#include <QSet>

// The singular wording is used only for exactly one id; for example ids {3, 7} give "Slots 3, 7
// stay marked for update…".
QString keptMarksLine(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return (ids.size() == 1 ? QStringLiteral("> Slot %1 stays marked for update: the HLM:BUS read does not show its "
                                             "function code")
                            : QStringLiteral("> Slots %1 stay marked for update: the HLM:BUS read does not show their "
                                             "function codes"))
        .arg(texts.join(QStringLiteral(", ")));
}

// Differences exist only while the read belongs to the loaded file. An empty read file base,
// another current file, or a read that readSlots cannot turn into slots gives nullopt.
std::optional<QList<SlotDifference>> LinkOperations::readDifferences()
{
    const QString readFile = m_results.readCardsFileBase();
    if (readFile.isEmpty() || readFile != m_ws.state().CurrentFileBase)
        return std::nullopt;
    const Table& cards = m_ws.cards();
    const auto read = readSlots(cards, m_results.readCardsSlotCount(), m_results.readCardsFunctions());
    if (!read)
        return std::nullopt;
    return compareSlots(*read, savedSlots(cards), m_results.readCardsWithFunctions());
}

std::optional<QList<SlotDifference>> LinkOperations::markReadDifferences(QList<int>* keptUnchecked)
{
    const auto differences = readDifferences();
    if (!differences)
        return std::nullopt;
    QSet<int> ids;
    for (const SlotDifference& d : *differences)
        ids.insert(d.id);
    const auto differs = [&ids](const Table& cards) {
        return !cards.isNull(CardField::ID) && ids.contains(cards.asInt(CardField::ID));
    };
    const bool functionsRead = m_results.readCardsWithFunctions();
    QList<int> kept;
    // A marked row is unmarked only when it does not differ. When function codes were not read, a
    // row holding a card keeps its mark, since its code is unconfirmed, and its id is collected
    // for the log.
    const auto confirmedEqual = [&](const Table& t) {
        if (!t.asBool(CardField::IsCardChanged) || differs(t))
            return false;
        if (!functionsRead && holdsCard(t)) {
            kept << t.asInt(CardField::ID);
            return false;
        }
        return true;
    };
    Table& cards = m_ws.cards();
    // Differing rows are marked first; confirmedEqual then skips them, so the second pass cannot
    // clear those marks. kept is filled during the second pass.
    markCardRows(cards, true, differs);
    markCardRows(cards, false, confirmedEqual);
    // A failed save gives nullopt, but the marks already changed in memory stay changed.
    if (!saveReaderFile(m_ws.files()).ok)
        return std::nullopt;
    if (!kept.isEmpty()) {
        std::sort(kept.begin(), kept.end());
        m_log.appendLine(keptMarksLine(kept));
    }
    if (keptUnchecked)
        *keptUnchecked = kept;
    return differences;
}

QString LinkOperations::readCardsReader() const
{
    return m_results.readCardsFileBase();
}
