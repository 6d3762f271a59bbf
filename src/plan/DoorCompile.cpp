#include "plan/DoorCompile.h"

#include "data/FuncCode.h"
#include "plan/PlanTextFile.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

namespace {
qint64 cardIn(const vtd::Row& row, int field)
{
    const auto* value = std::get_if<qint32>(&row[std::size_t(field)]);
    return value ? *value : 0;
}

QString textIn(const vtd::Row& row, int field)
{
    const auto* value = std::get_if<QString>(&row[std::size_t(field)]);
    return value ? *value : QString();
}

QString asciiCharacters()
{
    QString all;
    for (char16_t ch = 0; ch < 0x80; ++ch)
        all += QChar(ch);
    return all;
}

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
}

// A slot without a function code is written with the default code.
QString codeIn(const vtd::Row& row, int field)
{
    const QString code = textIn(row, field).trimmed().toUpper();
    return code.isEmpty() ? DefaultFuncCode : code;
}
} // namespace

QString slotText(int id, qint64 card, const QString& code)
{
    // One arg() of texts is one pass; a first compile words two a slot.
    return card == 0 ? QStringLiteral("slot %1: empty").arg(id)
                     : QStringLiteral("slot %1: %2 %3").arg(QString::number(id), QString::number(card), code);
}

DoorCompileResult compileDoor(const std::vector<vtd::Row>& rows, const WantedCards& wanted,
                              const std::function<bool(qint64)>& planHolds, bool prune)
{
    const DoorFileColumns& c = doorFileColumns();
    DoorCompileResult result;
    std::map<int, SlotEdit> edits;               // by slot ID
    std::vector<std::pair<int, int>> freeRows;   // slot ID, row, in slot order: for new cards
    std::vector<char> wantedPlaced(wanted.size()); // by the index in `wanted`
    std::unordered_set<qint64> otherPlaced;      // the cards of the file this door is not given
    // Slots come in order, so a slot ID twice over (a damaged file) is the
    // last one: its later row is the free one, as with a map by ID.
    const auto freeSlot = [&freeRows](int id, int row) {
        if (!freeRows.empty() && freeRows.back().first == id)
            freeRows.back().second = row;
        else
            freeRows.emplace_back(id, row);
    };
    const auto emptySlot = [&](int row, int id, qint64 card, const QString& code) {
        edits[id] = SlotEdit{row, id, card, code, 0, QString(), QString()};
        freeSlot(id, row);
        ++result.removed;
    };
    std::vector<std::pair<int, int>> slotRows; // slot ID, row; in slot order
    slotRows.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (const auto* id = std::get_if<qint32>(&rows[row][std::size_t(c.id)]))
            slotRows.emplace_back(*id, int(row));
    if (!std::is_sorted(slotRows.cbegin(), slotRows.cend()))
        std::sort(slotRows.begin(), slotRows.end());
    result.slotCount = int(slotRows.size());
    for (const auto& [id, row] : slotRows) {
        const vtd::Row& slot = rows[std::size_t(row)];
        const qint64 card = cardIn(slot, c.cardNoSaved);
        if (card == 0) {
            freeSlot(id, row);
            continue;
        }
        const auto want = std::lower_bound(wanted.cbegin(), wanted.cend(), card,
                                           [](const WantedCard& w, qint64 number) { return w.number < number; });
        const bool isWanted = want != wanted.cend() && want->number == card;
        // The code as the file holds it, unless it is already the wanted one.
        const auto* held = std::get_if<QString>(&slot[std::size_t(c.funcVek)]);
        const QString code = isWanted && held && *held == want->code ? *held : codeIn(slot, c.funcVek);
        const bool planned = isWanted || planHolds(card);
        const bool again = isWanted ? std::exchange(wantedPlaced[std::size_t(want - wanted.cbegin())], 1) != 0
                                    : !otherPlaced.insert(card).second;
        if (again && (planned || prune)) {
            emptySlot(row, id, card, code); // the same card twice: the first slot keeps it
            continue;
        }
        if (!isWanted) {
            if (planned || prune)
                emptySlot(row, id, card, code);
            else
                result.unplanned << card;
            continue;
        }
        if (want->code != code) {
            edits[id] = SlotEdit{row, id, card, code, card, want->code, textIn(slot, c.cardHolder)};
            ++result.changed;
        }
    }
    std::vector<const WantedCard*> newCards;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!wantedPlaced[i])
            newCards.push_back(&wanted[i]);
    if (newCards.size() > freeRows.size()) {
        const int kept = int(slotRows.size() - freeRows.size());
        DoorCompileResult refused;
        refused.refused = true;
        refused.slotCount = result.slotCount;
        refused.unplanned = result.unplanned;
        refused.reason = QStringLiteral("%1 cards for %2 slots (%3 new, %4 kept, %5 not in the plan)")
                             .arg(kept + qsizetype(newCards.size()))
                             .arg(slotRows.size())
                             .arg(newCards.size())
                             .arg(kept - result.unplanned.size())
                             .arg(result.unplanned.size());
        return refused;
    }
    auto nextFree = freeRows.cbegin();
    for (const WantedCard* want : newCards) {
        const auto [id, row] = *nextFree++;
        SlotEdit& edit = edits[id];
        if (edit.id == 0) // a slot that was empty already
            edit = SlotEdit{row, id, 0, QString(), 0, QString(), QString()};
        edit.afterCard = want->number;
        edit.afterCode = want->code;
        edit.person = want->person;
        ++result.added;
    }
    result.edits.reserve(qsizetype(edits.size()));
    for (const auto& [id, edit] : edits)
        result.edits << edit;
    return result;
}

void applyDoorCompile(std::vector<vtd::Row>& rows, const QList<SlotEdit>& edits, const QString& codePage)
{
    const DoorFileColumns& c = doorFileColumns();
    // Each check makes a converter of the code page, which costs far more
    // than the text; the code page's check goes character by character, so a
    // person of ASCII alone fits when every ASCII character does.
    const bool asciiFits = vtd::firstUnencodableCharacter(asciiCharacters(), codePage).isEmpty();
    const auto fits = [&](const QString& person) {
        return (asciiFits && isAscii(person)) || vtd::firstUnencodableCharacter(person, codePage).isEmpty();
    };
    for (const SlotEdit& edit : edits) {
        vtd::Row& row = rows[std::size_t(edit.row)];
        const QString person = edit.person.left(kMaxPersonChars);
        if (edit.afterCard == 0) {
            row[std::size_t(c.cardNoSaved)] = std::monostate();
            row[std::size_t(c.cardHolder)] = std::monostate();
            row[std::size_t(c.funcVek)] = std::monostate();
        } else {
            row[std::size_t(c.cardNoSaved)] = qint32(edit.afterCard);
            // Import and grant refuse a person the code page cannot hold; one
            // that comes of another code page is left out rather than failing the door.
            row[std::size_t(c.cardHolder)] = fits(person) ? person : QString();
            row[std::size_t(c.funcVek)] = edit.afterCode;
        }
        row[std::size_t(c.isCardChanged)] = true;
    }
}
