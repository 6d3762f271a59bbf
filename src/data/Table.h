#pragma once
// An in-memory table: an ordered list of rows of typed fields with a current
// row, edit/post, an optional filter and three reactions (row change, after
// post, after delete) that the owner sets and removes at run time.
//
// Rows are addressed two ways: "stored" rows are every row in table order,
// hidden ones included (what a file holds); "visible" rows are those the filter
// lets through, in the same order (what navigation and displays see). Without
// a filter the two are the same.
//
// Displays bind through the signals. While the display is suspended the
// signals are held back; when the last suspension ends, one rowsReset() and
// one currentRowMoved() report everything that happened meanwhile.
#include "data/CalcRecord.h"
#include "data/FieldValue.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <vector>

struct NamedValue {
    QString field;
    FieldValue value;
};
using RecordValues = std::vector<NamedValue>;

struct Bookmark {
    quint64 rowId = 0;
    bool isValid() const { return rowId != 0; }
};

struct LocateOptions {
    bool fromNext = false;        // start at the row after the current one, else at the first
    bool caseInsensitive = false; // for text keys
};

class Table : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };
    using Reaction = std::function<void()>;
    using CalcHandler = std::function<void(CalcRecord&)>;
    using RowPredicate = std::function<bool(const Table&, int storedRow)>;

    explicit Table(std::vector<FieldDef> fields, QObject* parent = nullptr);

    // Fields
    const std::vector<FieldDef>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // letter case ignored; -1 when unknown
    void setCalcHandler(CalcHandler handler) { m_calcHandler = std::move(handler); }

    // Open/closed: a closed table shows no rows and takes no changes; its rows
    // are kept for when it is opened again.
    bool isOpen() const { return m_open; }
    void open();
    void close();

    // Rows
    int recordCount() const; // visible rows
    bool isEmpty() const { return recordCount() == 0; }
    int storedRowCount() const { return int(m_rows.size()); }
    void clear(); // runs no reaction

    // Current row and navigation. Each move that succeeds runs the row-change
    // reaction; first() and last() run it even when the row was already current.
    int recNo() const { return m_current + 1; } // 1-based among visible rows; 0 when none
    bool first();
    bool last();
    bool next();  // false at the last row
    bool prior(); // false at the first row
    bool moveToRecNo(int recNo); // as a grid click; runs the reaction only when the row changes
    bool locate(const QString& field, const FieldValue& key, LocateOptions options = {});
    bool locateIf(const std::function<bool(const Table&, int storedRow)>& match, bool fromNext = false);
    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark& mark); // fails for a deleted or hidden row

    // Reading the current row (the edit buffer while editing); null when none.
    FieldValue value(int field) const;
    FieldValue value(const QString& field) const { return value(fieldIndex(field)); }
    bool isNull(const QString& field) const { return ::isNull(value(field)); }
    qint32 asInt(const QString& field) const { return toInt(value(field)); }
    QString asText(const QString& field) const { return toText(value(field)); }
    bool asBool(const QString& field) const { return toBool(value(field)); }

    // Reading any row.
    FieldValue valueAt(int visibleRow, int field) const;
    FieldValue storedValue(int storedRow, int field) const;
    int storedIndexOf(int visibleRow) const { return m_view.at(std::size_t(visibleRow)); }
    // The row as written to a file: calculated fields null.
    const std::vector<FieldValue>& storedRow(int storedRow) const { return m_rows.at(std::size_t(storedRow)).values; }

    // Editing. setValue() needs the edit or insert state; it returns false when
    // the value does not fit the field's type or the field is calculated.
    State state() const { return m_state; }
    bool edit();
    void append(); // insert state: a new row of nulls, added at the end on post
    bool setValue(int field, const FieldValue& value);
    bool setValue(const QString& field, const FieldValue& value) { return setValue(fieldIndex(field), value); }
    bool post();
    void cancel();
    // append(), assign, post(): the new row becomes current; the row-change
    // reaction does not run, the after-post reaction does.
    bool appendRecord(const RecordValues& values);
    bool deleteCurrent(); // runs after delete, then row change
    // Assigns `value` to `field` in every stored row, hidden ones included, and
    // posts each (after-post runs per row); the current row stays current
    // unless the filter now hides it.
    bool setFieldInAllRows(int field, const FieldValue& value);

    // Filter
    void setFilter(RowPredicate predicate); // the condition; does not switch it on
    bool isFiltered() const { return m_filtered; }
    void setFiltered(bool on); // goes to the first visible row and runs the row-change reaction

    // Display suspension, counted.
    void suspendDisplay();
    void resumeDisplay();
    bool isDisplaySuspended() const { return m_suspend > 0; }

    // Reactions; an empty function removes one.
    void setRowChangeReaction(Reaction r) { m_rowChange = std::move(r); }
    const Reaction& rowChangeReaction() const { return m_rowChange; }
    void setAfterPostReaction(Reaction r) { m_afterPost = std::move(r); }
    const Reaction& afterPostReaction() const { return m_afterPost; }
    void setAfterDeleteReaction(Reaction r) { m_afterDelete = std::move(r); }
    const Reaction& afterDeleteReaction() const { return m_afterDelete; }
    void runRowChangeReaction() const;

    // Loading: appends a stored row as read from a file (calculated fields are
    // dropped), without reactions or filter re-evaluation per row. Call
    // finishBulkAppend() after the last one.
    void appendStoredRow(std::vector<FieldValue>&& values);
    void finishBulkAppend();

signals:
    void rowsReset();                  // rows added, removed, shown, hidden or reordered
    void rowChanged(int visibleRow);   // a posted row's values changed
    void currentRowMoved(int visibleRow); // -1 when no row is current

private:
    friend class CalcRecord;
    struct StoredRow {
        quint64 id = 0;
        std::vector<FieldValue> values;
    };

    bool passesFilter(int storedRow) const;
    void rebuildView(int anchorStored);
    int viewPosOfStored(int storedRow) const;
    FieldValue readField(const std::vector<FieldValue>& row, int field) const;
    bool moveTo(int visiblePos, bool alwaysReact);
    bool ensureBrowse();
    void notifyReset();
    void notifyRowChanged(int visiblePos);
    void notifyCurrent();
    bool keyMatches(int field, const FieldValue& cell, const FieldValue& key, bool caseInsensitive) const;

    std::vector<FieldDef> m_fields;
    QHash<QString, int> m_fieldByName;
    CalcHandler m_calcHandler;

    std::vector<StoredRow> m_rows;
    std::vector<int> m_view; // stored indexes of the visible rows
    int m_current = -1;      // position in m_view
    quint64 m_nextId = 1;

    State m_state = State::Browse;
    std::vector<FieldValue> m_buffer;

    bool m_open = true;
    RowPredicate m_filter;
    bool m_filtered = false;

    int m_suspend = 0;
    bool m_pendingReset = false;
    bool m_pendingCurrent = false;

    Reaction m_rowChange;
    Reaction m_afterPost;
    Reaction m_afterDelete;
};
