#pragma once
// The binary table image of a reader data file: column definitions followed by
// rows of length-prefixed values, little-endian. This library knows nothing of
// the card table; callers pass the columns they hold.
#include <QIODevice>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

namespace vtd {

enum class ColumnType : qint16 { Text = 1, Integer = 3, Boolean = 5 };

struct Column {
    QString name;
    ColumnType type = ColumnType::Integer;
    int size = 0; // maximum characters for text columns (0: no limit), 0 otherwise
};

// std::monostate is null; an empty QString is an empty text, not null.
using Value = std::variant<std::monostate, qint32, bool, QString>;
using Row = std::vector<Value>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

constexpr const char* kDefaultCodePage = "windows-1252";

struct ReadOptions {
    QString codePage = QString::fromLatin1(kDefaultCodePage);
    // Stop after this many rows (e.g. 1 to read only the header and the first
    // row); negative reads all rows.
    qint64 maxRows = -1;
};

struct ReadResult {
    bool ok = false;
    QString error;          // why reading stopped early (ok == false)
    int formatVersion = 0;
    std::vector<Column> fileColumns;
    qint64 declaredRows = 0; // the row count written in the file
    qint64 rowsRead = 0;     // complete rows handed to onRow
    bool endsEarly = false;  // it stopped because the bytes ended, not on a bad value
};

// Reads a table image from `in`. File columns are matched to `tableColumns` by
// name, ignoring letter case; unmatched file columns are dropped and table
// columns missing from the file stay null. Each complete row is handed to
// `onRow` with one value per table column, in `tableColumns` order. Text values
// are decoded with the code page, read up to the first 0x00 byte and cut to the
// table column's size. On a truncated or malformed file the rows read
// completely have been handed over and the result says why it stopped.
ReadResult read(QIODevice& in, const std::vector<Column>& tableColumns,
                const std::function<void(Row&&)>& onRow, const ReadOptions& options = {});

// True when `in` holds a whole table image, or the beginning of one that
// breaks off (what a save that was interrupted leaves), an empty one included.
bool isImageOrItsBeginning(QIODevice& in);

struct WriteResult {
    bool ok = false;
    QString error;
    QByteArray digest; // saveFile(): contentDigest() of what was written
};

// A fingerprint of a data file's bytes, to tell whether a file still holds
// what was loaded from it.
QByteArray contentDigest(const QByteArray& bytes);

// How a save of a changed table guards the file it replaces.
struct SaveGuard {
    // contentDigest() of the file as it was when the table was loaded from it
    // or last saved to it; empty: not known (a new file, an archive copy).
    // When the file now holds something else, another program changed it in
    // the meantime and the save is refused rather than losing that change.
    QByteArray replaces;
    // Told with a log line when another program holds the file's lock.
    std::function<void(const QString&)> waiting;
};

// Writes a version-3 image of `rowCount` rows; `rowAt(i)` gives row i with one
// value per column in `columns` order. A text character that the code page
// cannot hold fails the write with an error naming it; nothing is replaced.
WriteResult write(QIODevice& out, const std::vector<Column>& columns, qint64 rowCount,
                  const std::function<const Row&(qint64)>& rowAt,
                  const QString& codePage = QString::fromLatin1(kDefaultCodePage));

// write() into a save temporary in the target's folder (see SaveTemporary.h),
// then renamed over `path`; on any failure the old file is intact. The save
// holds the file's WriterLock; a target that exists and is not a regular file
// (a symbolic link included) is refused.
WriteResult saveFile(const QString& path, const std::vector<Column>& columns, qint64 rowCount,
                     const std::function<const Row&(qint64)>& rowAt,
                     const QString& codePage = QString::fromLatin1(kDefaultCodePage), const SaveGuard& guard = {});

// "<file> was changed by another program after it was loaded: ..."
QString changedByAnotherProgram(const QString& path);

// Opens `path` and calls read().
ReadResult loadFile(const QString& path, const std::vector<Column>& tableColumns,
                    const std::function<void(Row&&)>& onRow, const ReadOptions& options = {});

// Checks that every character of `text` can be stored in the code page; returns
// the first one that cannot, or an empty string when all can. Used where texts
// are typed or imported, so a bad character is refused before it reaches a file.
// With an unknown code page no character can be stored.
QString firstUnencodableCharacter(const QString& text,
                                  const QString& codePage = QString::fromLatin1(kDefaultCodePage));

} // namespace vtd
