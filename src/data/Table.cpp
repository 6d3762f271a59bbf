/*
 * The table keeps every row in m_rows, each with a unique id from m_nextId that is never reused.
 * m_view holds the stored indexes that pass the filter, in ascending order, and m_current is a
 * position in m_view. Editing copies the current row into m_buffer, or fills it with nulls for an
 * insert; post writes it back or appends it, then updates the view. Navigation, locate and
 * bookmarks first call ensureBrowse, which posts any pending edit. Signals go through notify
 * helpers that only set pending flags while the display is suspended, for resumeDisplay to flush.
 * Calculated fields are never stored: readField computes them through the calc handler on every
 * read.
 */
#include "data/Table.h"

#include <algorithm>

Table::Table(std::vector<FieldDef> fields, QObject* parent)
    : QObject(parent), m_fields(std::move(fields))
{
    // Names are stored lower-cased so lookups ignore case; when two names differ only in case, the
    // later field wins.
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fieldByName.insert(m_fields[std::size_t(i)].name.toLower(), i);
}

int Table::fieldIndex(const QString& name) const
{
    return m_fieldByName.value(name.toLower(), -1);
}

void Table::open()
{
    if (m_open)
        return;
    m_open = true;
    // Anchor -1 makes the first visible row current.
    rebuildView(-1);
    notifyReset();
    notifyCurrent();
    runRowChangeReaction();
}

void Table::close()
{
    if (!m_open)
        return;
    // A pending edit or insert is dropped, not posted.
    cancel();
    m_open = false;
    notifyReset();
    notifyCurrent();
}

int Table::recordCount() const
{
    return m_open ? int(m_view.size()) : 0;
}

void Table::clear()
{
    // m_nextId is not reset, so a bookmark to a cleared row cannot match a row loaded later.
    m_state = State::Browse;
    m_buffer.clear();
    m_rows.clear();
    m_view.clear();
    m_current = -1;
    notifyReset();
    notifyCurrent();
}

bool Table::first()
{
    return ensureBrowse() && moveTo(0, true);
}

bool Table::last()
{
    return ensureBrowse() && moveTo(recordCount() - 1, true);
}

bool Table::next()
{
    // With no current row (-1), next goes to the first row.
    return ensureBrowse() && moveTo(m_current + 1, false);
}

bool Table::prior()
{
    return ensureBrowse() && m_current > 0 && moveTo(m_current - 1, false);
}

bool Table::moveToRecNo(int recNo)
{
    return ensureBrowse() && moveTo(recNo - 1, false);
}

bool Table::locate(const QString& field, const FieldValue& key, LocateOptions options)
{
    const int f = fieldIndex(field);
    if (f < 0 || !ensureBrowse())
        return false;
    // Starting at m_current + 1 with no current row is the same as starting at 0.
    for (int pos = options.fromNext ? m_current + 1 : 0; pos < recordCount(); ++pos) {
        if (keyMatches(f, valueAt(pos, f), key, options.caseInsensitive))
            return moveTo(pos, true);
    }
    return false;
}

bool Table::locateIf(const std::function<bool(const Table&, int)>& match, bool fromNext)
{
    if (!ensureBrowse())
        return false;
    for (int pos = fromNext ? m_current + 1 : 0; pos < recordCount(); ++pos) {
        // The predicate gets the stored index, not the visible position.
        if (match(*this, m_view[std::size_t(pos)]))
            return moveTo(pos, true);
    }
    return false;
}

Bookmark Table::bookmark() const
{
    if (!m_open || m_current < 0)
        return {};
    // A bookmark holds the row id, not a position, so it survives filter changes and deletions of
    // other rows.
    return {m_rows[std::size_t(m_view[std::size_t(m_current)])].id};
}

bool Table::gotoBookmark(const Bookmark& mark)
{
    if (!mark.isValid() || !ensureBrowse())
        return false;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [&](const StoredRow& r) { return r.id == mark.rowId; });
    if (it == m_rows.end())
        return false;
    // A row hidden by the filter has no visible position, giving -1 and so false.
    const int pos = viewPosOfStored(int(it - m_rows.begin()));
    return pos >= 0 && moveTo(pos, true);
}

FieldValue Table::value(int field) const
{
    if (!m_open || field < 0 || field >= int(m_fields.size()))
        return {};
    // In Edit or Insert this is the buffer, even during an insert where no visible row is current.
    if (m_state != State::Browse)
        return readField(m_buffer, field);
    if (m_current < 0)
        return {};
    return readField(m_rows[std::size_t(m_view[std::size_t(m_current)])].values, field);
}

FieldValue Table::valueAt(int visibleRow, int field) const
{
    if (visibleRow < 0 || visibleRow >= recordCount() || field < 0 || field >= int(m_fields.size()))
        return {};
    // Only the current row in Edit shows the buffer; an insert buffer belongs to no visible row
    // yet.
    if (visibleRow == m_current && m_state == State::Edit)
        return readField(m_buffer, field);
    return readField(m_rows[std::size_t(m_view[std::size_t(visibleRow)])].values, field);
}

FieldValue Table::storedValue(int storedRow, int field) const
{
    if (storedRow < 0 || storedRow >= storedRowCount() || field < 0 || field >= int(m_fields.size()))
        return {};
    return readField(m_rows[std::size_t(storedRow)].values, field);
}

bool Table::edit()
{
    // Already editing or inserting: the buffer is left as it is.
    if (m_state != State::Browse)
        return true;
    if (!m_open || m_current < 0)
        return false;
    m_buffer = m_rows[std::size_t(m_view[std::size_t(m_current)])].values;
    m_state = State::Edit;
    return true;
}

void Table::append()
{
    ensureBrowse();
    m_buffer.assign(m_fields.size(), FieldValue{});
    m_state = State::Insert;
}

bool Table::setValue(int field, const FieldValue& value)
{
    if (m_state == State::Browse || field < 0 || field >= int(m_fields.size()))
        return false;
    const FieldDef& def = m_fields[std::size_t(field)];
    if (def.calculated)
        return false;
    return valueForField(def, value, m_buffer[std::size_t(field)]);
}

bool Table::post()
{
    if (m_state == State::Browse)
        return false;
    if (m_state == State::Edit) {
        // The stored index is taken before the buffer is moved into the row.
        const int stored = m_view[std::size_t(m_current)];
        m_rows[std::size_t(stored)].values = std::move(m_buffer);
        m_state = State::Browse;
        // A row that still passes gets one rowChanged. Otherwise the view is rebuilt around the
        // stored index, so the next visible row after it becomes current, or the last one if none
        // follows.
        if (passesFilter(stored)) {
            notifyRowChanged(m_current);
        } else {
            rebuildView(stored);
            notifyReset();
            notifyCurrent();
        }
    } else {
        m_rows.push_back({m_nextId++, std::move(m_buffer)});
        m_state = State::Browse;
        const int stored = storedRowCount() - 1;
        // The new row has the highest stored index, so appending it keeps m_view ascending. When
        // it is hidden, the anchor lies past every visible row and the last visible row becomes
        // current.
        if (passesFilter(stored) && m_open) {
            m_view.push_back(stored);
            m_current = int(m_view.size()) - 1;
        } else {
            rebuildView(stored);
        }
        notifyReset();
        notifyCurrent();
    }
    m_buffer.clear();
    // The reaction runs back in Browse state with the buffer empty, so it may navigate or edit
    // again.
    if (m_afterPost)
        m_afterPost();
    return true;
}

void Table::cancel()
{
    m_state = State::Browse;
    m_buffer.clear();
}

bool Table::appendRecord(const RecordValues& values)
{
    append();
    for (const NamedValue& v : values) {
        // The first value that fails drops the whole new row, including earlier assignments; an
        // unknown field name gives index -1 and fails.
        if (!setValue(v.field, v.value)) {
            cancel();
            return false;
        }
    }
    return post();
}

bool Table::deleteCurrent()
{
    cancel();
    if (!m_open || m_current < 0)
        return false;
    const int stored = m_view[std::size_t(m_current)];
    // Erasing shifts later stored indexes down by one, so `stored` now names the following row.
    // With view [0,2,5] and row 2 deleted, the view becomes [0,4] and lower_bound(2) lands on
    // position 1.
    m_rows.erase(m_rows.begin() + stored);
    rebuildView(stored); // the row after the deleted one, else the one before
    notifyReset();
    notifyCurrent();
    if (m_afterDelete)
        m_afterDelete();
    // After-delete runs before row-change, and row-change runs even when the new current position
    // number is the same.
    runRowChangeReaction();
    return true;
}

bool Table::setFieldInAllRows(int field, const FieldValue& value)
{
    if (field < 0 || field >= int(m_fields.size()) || m_fields[std::size_t(field)].calculated)
        return false;
    FieldValue held;
    // The value is converted once up front; a value that does not fit changes no row.
    if (!valueForField(m_fields[std::size_t(field)], value, held) || !ensureBrowse())
        return false;
    // Anchored on the stored index, because the new value may change what the filter hides.
    const int currentStored = m_current >= 0 ? m_view[std::size_t(m_current)] : -1;
    suspendDisplay();
    for (StoredRow& row : m_rows) {
        row.values[std::size_t(field)] = held;
        // The current row does not move between these calls, so each after-post run sees the same
        // current row.
        if (m_afterPost)
            m_afterPost();
    }
    rebuildView(currentStored);
    notifyReset();
    notifyCurrent();
    resumeDisplay();
    return true;
}

void Table::setFilter(RowPredicate predicate)
{
    m_filter = std::move(predicate);
    // With the filter on, the new condition applies at once; otherwise it waits for
    // setFiltered(true).
    if (m_filtered)
        setFiltered(true);
}

void Table::setFiltered(bool on)
{
    ensureBrowse();
    m_filtered = on;
    // Any filter switch, on or off, returns to the first visible row.
    rebuildView(-1);
    notifyReset();
    notifyCurrent();
    runRowChangeReaction();
}

void Table::suspendDisplay()
{
    ++m_suspend;
}

void Table::resumeDisplay()
{
    // A resume without a matching suspend is ignored; only the outermost resume emits.
    if (m_suspend == 0 || --m_suspend > 0)
        return;
    const bool reset = m_pendingReset;
    // A pending reset always brings a currentRowMoved with it.
    const bool current = reset || m_pendingCurrent;
    m_pendingReset = m_pendingCurrent = false;
    if (reset)
        emit rowsReset();
    if (current)
        emit currentRowMoved(m_open ? m_current : -1);
}

void Table::runRowChangeReaction() const
{
    if (m_rowChange)
        m_rowChange();
}

void Table::appendStoredRow(std::vector<FieldValue>&& values)
{
    // Short rows are padded with nulls and long ones cut to the field count.
    values.resize(m_fields.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].calculated)
            values[i] = FieldValue{};
    }
    m_rows.push_back({m_nextId++, std::move(values)});
}

void Table::finishBulkAppend()
{
    // Keeps the current stored row when there is one, else goes to the first visible row.
    rebuildView(m_current >= 0 && m_current < int(m_view.size()) ? m_view[std::size_t(m_current)] : -1);
    notifyReset();
    notifyCurrent();
}

bool Table::passesFilter(int storedRow) const
{
    // Rows pass when filtering is off or no predicate is set.
    return !m_filtered || !m_filter || m_filter(*this, storedRow);
}

void Table::rebuildView(int anchorStored)
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int i = 0; i < storedRowCount(); ++i) {
        if (passesFilter(i))
            m_view.push_back(i);
    }
    if (m_view.empty()) {
        m_current = -1;
        return;
    }
    if (anchorStored < 0) {
        m_current = 0;
        return;
    }
    // The anchor row itself, else the nearest visible row after it, else before it.
    const auto after = std::lower_bound(m_view.begin(), m_view.end(), anchorStored);
    m_current = after != m_view.end() ? int(after - m_view.begin()) : int(m_view.size()) - 1;
}

int Table::viewPosOfStored(int storedRow) const
{
    const auto it = std::lower_bound(m_view.begin(), m_view.end(), storedRow);
    return it != m_view.end() && *it == storedRow ? int(it - m_view.begin()) : -1;
}

FieldValue Table::readField(const std::vector<FieldValue>& row, int field) const
{
    if (!m_fields[std::size_t(field)].calculated)
        return row[std::size_t(field)];
    if (!m_calcHandler)
        return {};
    // The handler fills a fresh vector on every read of a calculated field.
    std::vector<FieldValue> calculated(m_fields.size());
    CalcRecord record(*this, row, calculated);
    m_calcHandler(record);
    return calculated[std::size_t(field)];
}

bool Table::moveTo(int visiblePos, bool alwaysReact)
{
    if (!m_open || visiblePos < 0 || visiblePos >= recordCount())
        return false;
    // first, last, locate and gotoBookmark pass alwaysReact; next, prior and moveToRecNo react
    // only on a real move.
    const bool changed = visiblePos != m_current;
    m_current = visiblePos;
    if (changed)
        notifyCurrent();
    if (changed || alwaysReact)
        runRowChangeReaction();
    return true;
}

bool Table::ensureBrowse()
{
    if (m_state != State::Browse)
        post();
    // The result is m_open, whatever post returned.
    return m_open;
}

void Table::notifyReset()
{
    if (m_suspend > 0)
        m_pendingReset = true;
    else
        emit rowsReset();
}

void Table::notifyRowChanged(int visiblePos)
{
    // During suspension a single-row change becomes a full reset when flushed, since only the two
    // pending flags are kept.
    if (m_suspend > 0)
        m_pendingReset = true;
    else
        emit rowChanged(visiblePos);
}

void Table::notifyCurrent()
{
    if (m_suspend > 0)
        m_pendingCurrent = true;
    else
        emit currentRowMoved(m_open ? m_current : -1);
}

bool Table::keyMatches(int field, const FieldValue& cell, const FieldValue& key, bool caseInsensitive) const
{
    // A null matches only a null.
    if (::isNull(key) || ::isNull(cell))
        return ::isNull(key) && ::isNull(cell);
    const FieldDef& def = m_fields[std::size_t(field)];
    if (def.type == FieldType::Text)
        return toText(cell).compare(toText(key), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    FieldValue typedKey;
    // Non-text keys are converted to the field's type first; a key that cannot convert never
    // matches, and caseInsensitive applies to text only.
    return valueForField(def, key, typedKey) && typedKey == cell;
}
