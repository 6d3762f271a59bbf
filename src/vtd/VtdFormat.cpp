/*
 * Reads and writes a table image. A little-endian header holds the format version, the column
 * count, each column's name, type, size and precision, a stored-field list and the row count.
 * After it come the rows, each value stored as a length and its bytes, where length 0 means null.
 * Writing builds the whole image in memory with ImageWriter, then writes it to a device or, in
 * saveFile, replaces the file through a save temporary under a WriterLock after comparing digests.
 * Reading pulls bytes through Input, and readImage maps file columns to table columns by name.
 * CodePage converts every text.
 */
#include "vtd/VtdFormat.h"

#include "common/FileErrorText.h"
#include "common/HexNumber.h"
#include "vtd/SaveTemporary.h"
#include "vtd/WriterLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vtd {
namespace {

// Writing always produces version 3, with int32 value lengths and a precision field; reading
// accepts versions 0 to 3.
constexpr qint16 kWrittenVersion = 3;
constexpr qint16 kNewestReadableVersion = 3;
// The smallest chunked read; a larger request reads as much as it needs.
constexpr qint64 kReadChunk = 4096; // when only the first rows are wanted

QString typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("text");
    case ColumnType::Integer:
        return QStringLiteral("integer");
    case ColumnType::Boolean:
        return QStringLiteral("Boolean");
    }
    // Reached only for a code outside the enum, such as one read from a file; the message shows
    // the number.
    return QStringLiteral("type %1").arg(qint16(type));
}

bool isKnownType(qint16 code)
{
    return code == qint16(ColumnType::Text) || code == qint16(ColumnType::Integer) ||
           code == qint16(ColumnType::Boolean);
}

// "中" (U+4E2D)
QString describeCharacter(const QString& character)
{
    // An empty text gives U+0000; a character in the basic plane is its own code unit.
    char32_t code = character.isEmpty() ? 0 : character.at(0).unicode();
    // A surrogate pair is combined, so the two units of U+1F600 are shown as U+1F600, not as two
    // halves.
    if (character.size() == 2 && character.at(0).isHighSurrogate())
        code = QChar::surrogateToUcs4(character.at(0), character.at(1));
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(character, hexText(code, 4));
}

// Texts to and from one 8-bit code page through the platform's converters.
// A text counts as stored only if its bytes decode back to the same text, so a
// converter that substitutes ('?', 0x1A) or maps to a look-alike is caught.
// Where the code page keeps the 128 ASCII characters as they are (checked with
// the converters themselves), ASCII-only texts skip the converters.
class CodePage {
public:
    explicit CodePage(const QString& name)
        : m_name(name), m_encoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless),
          m_decoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless)
    {
        if (!isValid())
            return;
        // Bytes 0 to 127 in order; the fast path is enabled only when encoding and decoding both
        // leave them unchanged.
        QByteArray ascii(128, Qt::Uninitialized);
        for (int i = 0; i < 128; ++i)
            ascii[i] = char(i);
        const QString text = QString::fromLatin1(ascii);
        m_asciiAsIs = QByteArray(m_encoder.encode(text)) == ascii &&
                      QString(m_decoder.decode(ascii)) == text;
    }

    // An unknown name leaves the converters invalid; every caller checks this before converting.
    bool isValid() const { return m_encoder.isValid() && m_decoder.isValid(); }
    const QString& name() const { return m_name; }

    QString decode(QByteArrayView bytes)
    {
        // ASCII bytes are copied as Latin-1 only when the constructor proved that this code page
        // keeps them unchanged.
        if (m_asciiAsIs && isAscii(bytes))
            return QString::fromLatin1(bytes);
        return m_decoder.decode(bytes);
    }

    // The most bytes encode() can write for `text`.
    qsizetype maxBytes(QStringView text) { return m_encoder.requiredSpace(text.size()); }

    // Writes the bytes of `text` at `out` (room for maxBytes(text)) and returns
    // the end, or nullptr when the code page cannot hold every character.
    char* encode(QStringView text, char* out)
    {
        // The ASCII path writes one byte per character unchecked, since the constructor already
        // verified that mapping.
        if (m_asciiAsIs && isAscii(text)) {
            for (QChar c : text)
                *out++ = char(c.unicode());
            return out;
        }
        char* const end = m_encoder.appendToBuffer(out, text);
        // Round trip: the bytes just written are decoded and compared, so a '?' substitution or a
        // look-alike makes the text unstorable.
        return decode(QByteArrayView(out, end - out)) == text ? end : nullptr;
    }

    QString firstUnencodable(QStringView text)
    {
        QByteArray scratch;
        // Steps one character at a time and keeps a surrogate pair together; returns the first
        // character that fails, or an empty string when all encode.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype n =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                    ? 2
                    : 1;
            scratch.resize(maxBytes(text.mid(i, n)));
            if (!encode(text.mid(i, n), scratch.data()))
                return text.mid(i, n).toString();
            i += n;
        }
        return {};
    }

private:
    static bool isAscii(QByteArrayView bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
    }
    static bool isAscii(QStringView text)
    {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    }

    QString m_name;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
    bool m_asciiAsIs = false;
};

QString unknownCodePage(const QString& name)
{
    return QStringLiteral("Unknown code page \"%1\"").arg(name);
}

// ---------------------------------------------------------------- writing

// The image being built. Appending through QByteArray::append costs more than
// the encoding itself, so values are stored through a pointer into a buffer
// that grows by doubling.
class ImageWriter {
public:
    // The starting size is only an estimate; room() grows the buffer when needed.
    explicit ImageWriter(qsizetype expectedSize) : m_data(expectedSize, Qt::Uninitialized) {}

    // `n` bytes to be filled at once; see also giveBack().
    char* room(qsizetype n)
    {
        // Doubling: with 90 of 100 bytes used, a request for 20 grows the buffer to 200, and a
        // request for 300 grows it to 390.
        if (m_size + n > m_data.size())
            m_data.resize(std::max(2 * m_data.size(), m_size + n));
        char* const at = m_data.data() + m_size;
        // m_size counts reserved bytes, which can exceed the bytes used until giveBack moves it
        // back.
        m_size += n;
        return at;
    }
    // Ends the last room() at `end`.
    void giveBack(const char* end) { m_size = end - m_data.constData(); }

    // Written in little-endian order at the current end, whatever the host's byte order.
    void int16(qint16 value) { qToLittleEndian(value, room(2)); }
    void int32(qint32 value) { qToLittleEndian(value, room(4)); }

    QByteArray take()
    {
        // Cuts off the spare capacity; the buffer is moved out, so take ends the writer's use.
        m_data.truncate(m_size);
        return std::move(m_data);
    }

private:
    QByteArray m_data;
    qsizetype m_size = 0;
};

// Appends a text value (cut to the column size); returns why it cannot, or an
// empty string.
QString putText(ImageWriter& out, const Column& column, const QString& text, CodePage& codePage)
{
    // A column size above 0 cuts the text to that many UTF-16 units: size 3 keeps "abc" of
    // "abcdef". Size 0 keeps the whole text.
    const QStringView stored = column.size > 0 ? QStringView(text).left(column.size) : text;
    // an empty text is one 0x00 byte, as no bytes at all would be null
    char* const start = out.room(4 + std::max<qsizetype>(1, codePage.maxBytes(stored)));
    // The first four reserved bytes stay free for the length, which is known only after encoding.
    char* end = codePage.encode(stored, start + 4);
    if (!end) {
        // Returns the whole reserved room, so the image ends where it ended before this value.
        out.giveBack(start);
        return QStringLiteral("the character %1 cannot be stored in code page %2")
            .arg(describeCharacter(codePage.firstUnencodable(stored)), codePage.name());
    }
    if (end == start + 4)
        *end++ = '\0';
    // "ab" in a code page that keeps ASCII gives length 2: bytes 02 00 00 00 61 62.
    qToLittleEndian(qint32(end - start - 4), start);
    out.giveBack(end);
    return {};
}

QString putValue(ImageWriter& out, const Column& column, const Value& value, CodePage& codePage)
{
    if (isNull(value)) {
        // Null is a length of 0 with no bytes after it.
        out.int32(0);
        return {};
    }
    switch (column.type) {
    case ColumnType::Integer:
        if (const auto* v = std::get_if<qint32>(&value)) {
            // An integer is length 4 and then its value: 7 is stored as 04 00 00 00 07 00 00 00.
            out.int32(4);
            out.int32(*v);
            return {};
        }
        break;
    case ColumnType::Boolean:
        if (const auto* v = std::get_if<bool>(&value)) {
            out.int32(2);
            // A Boolean is length 2 and then an int16 of 1 or 0.
            out.int16(*v ? 1 : 0);
            return {};
        }
        break;
    case ColumnType::Text:
        if (const auto* v = std::get_if<QString>(&value))
            return putText(out, column, *v, codePage);
        break;
    }
    // Reached when the value holds a different alternative from the column's type, such as a text
    // in an integer column.
    return QStringLiteral("the value does not fit the column's type (%1)").arg(typeName(column.type));
}

WriteResult failed(const QString& error) { return {false, error, {}}; }

// The whole image in memory, so that nothing is written when a value fails.
WriteResult buildImage(QByteArray& image, const std::vector<Column>& columns, qint64 rowCount,
                       const std::function<const Row&(qint64)>& rowAt, const QString& codePageName)
{
    constexpr auto kInt16Max = std::numeric_limits<qint16>::max();
    CodePage codePage(codePageName);
    if (!codePage.isValid())
        return failed(unknownCodePage(codePageName));
    // The column count is stored as an int16, so more than 32767 columns cannot be recorded.
    if (columns.size() > size_t(kInt16Max))
        return failed(QStringLiteral("Too many columns: %1").arg(columns.size()));
    // The row count is stored as an int32.
    if (rowCount < 0 || rowCount > std::numeric_limits<qint32>::max())
        return failed(QStringLiteral("Invalid row count %1").arg(rowCount));
    // Without columns no value can be stored, so rowCount becomes 0 and rowAt is never called.
    if (columns.empty())
        rowCount = 0;

    // a card-table row takes 4 to 8 bytes a value; the buffer grows if needed
    ImageWriter out(std::min<qsizetype>(64 + qsizetype(columns.size()) * (32 + rowCount * 6),
                                        qsizetype(1) << 24));
    out.int16(kWrittenVersion);
    out.int16(qint16(columns.size()));
    for (const Column& column : columns) {
        // Each column is checked as its header entry is written, so a bad column fails before any
        // row is asked for.
        if (!isKnownType(qint16(column.type)) || column.size < 0 || column.size > kInt16Max)
            return failed(QStringLiteral("Column \"%1\" has an invalid type or size").arg(column.name));
        // A column name is encoded like a text value but with an int16 length, and is never cut.
        char* const start = out.room(2 + codePage.maxBytes(column.name));
        char* const end = codePage.encode(column.name, start + 2);
        if (!end || end - start - 2 > kInt16Max)
            return failed(QStringLiteral("Column name \"%1\" cannot be stored").arg(column.name));
        qToLittleEndian(qint16(end - start - 2), start);
        out.giveBack(end);
        out.int16(qint16(column.type));
        out.int16(qint16(column.size));
        // Written images always hold precision 0.
        out.int32(0); // precision
    }
    // The written stored-field list is always empty; the reader skips its entries anyway.
    out.int16(0); // stored-field list
    out.int32(qint32(rowCount));

    for (qint64 r = 0; r < rowCount; ++r) {
        // rowAt is called for 0 to rowCount-1 in order, once each, until a value fails.
        const Row& row = rowAt(r);
        if (row.size() != columns.size())
            return failed(QStringLiteral("Row %1 has %2 values for %3 columns")
                              .arg(r + 1)
                              .arg(row.size())
                              .arg(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c) {
            const QString error = putValue(out, columns[c], row[c], codePage);
            if (!error.isEmpty())
                return failed(QStringLiteral("Row %1, column \"%2\": %3")
                                  .arg(r + 1)
                                  .arg(columns[c].name, error));
        }
    }
    // Assigned only on success; after a failure the caller's `image` is left as it was.
    image = out.take();
    return {true, {}, {}};
}

// ---------------------------------------------------------------- reading

// Bytes of the device, read as a whole or, when only the first rows are
// wanted, in chunks as the parser asks for them.
class Input {
public:
    Input(QIODevice& device, bool whole) : m_device(device)
    {
        // All rows wanted: one readAll. Otherwise bytes are read only as the parser reaches them,
        // so the first rows of a large file cost little.
        if (whole) {
            m_data = device.readAll();
            m_exhausted = true;
        }
    }

    bool int16(qint16& value) { return littleEndian(value); }
    bool int32(qint32& value) { return littleEndian(value); }

    // The view is valid until the next read.
    bool bytes(qsizetype n, QByteArrayView& view)
    {
        if (!available(n))
            return false;
        // The view points into m_data, which a later read may grow and move; hence the rule that
        // it lasts only until the next read.
        view = QByteArrayView(m_data.constData() + m_pos, n);
        m_pos += n;
        return true;
    }

private:
    template <typename Number>
    bool littleEndian(Number& value)
    {
        if (!available(sizeof(Number)))
            return false;
        value = qFromLittleEndian<Number>(m_data.constData() + m_pos);
        m_pos += sizeof(Number);
        return true;
    }

    bool available(qsizetype n)
    {
        // Reads until n bytes are buffered or the device returns nothing; an empty read is taken
        // as the end of the data.
        while (m_data.size() - m_pos < n && !m_exhausted) {
            // At least a chunk: wanting 10 bytes with 3 buffered reads 4096; wanting 10000 with
            // none buffered reads 10000.
            const QByteArray more =
                m_device.read(std::max<qint64>(kReadChunk, n - (m_data.size() - m_pos)));
            if (more.isEmpty())
                m_exhausted = true;
            else
                m_data.append(more);
        }
        return m_data.size() - m_pos >= n;
    }

    QIODevice& m_device;
    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_exhausted = false;
};

// Stores the bytes of a non-null value into `out`; returns why it cannot, or
// an empty string.
QString takeValue(QByteArrayView bytes, const Column& column, CodePage& codePage, Value& out)
{
    switch (column.type) {
    case ColumnType::Integer:
        // An integer needs exactly 4 bytes; any other length is an error.
        if (bytes.size() != 4)
            return QStringLiteral("an integer value of %1 bytes").arg(bytes.size());
        out = qFromLittleEndian<qint32>(bytes.data());
        return {};
    case ColumnType::Boolean:
        // True when any byte is not 0, at any length: 01 00 gives true and 00 00 gives false.
        out = std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
        return {};
    case ColumnType::Text: {
        // A text ends at its first 0 byte: "ab\0cd" gives "ab", and the single 0 byte of an empty
        // text gives "".
        const auto* zero = static_cast<const char*>(std::memchr(bytes.data(), 0, bytes.size()));
        QString text = codePage.decode(zero ? bytes.first(zero - bytes.data()) : bytes);
        // Cut to the table column's size, not the file column's.
        if (column.size > 0)
            text.truncate(column.size);
        out = std::move(text);
        return {};
    }
    }
    return QStringLiteral("a column of %1").arg(typeName(column.type));
}

QString endsInHeader()
{
    return QStringLiteral("The file ends inside its header");
}

// Its text up to the first '%' is also how read() recognizes this error, so the message and that
// check change together.
const QString kEndsInRow = QStringLiteral("The file ends inside row %1 of %2");

// A name of the header, stored as its int16 length and its bytes; returns why
// it cannot be read (`invalidLength` when the length is negative), or an
// empty string.
QString readHeaderName(Input& in, QByteArrayView& name, const QString& invalidLength)
{
    qint16 length = 0;
    if (!in.int16(length))
        return endsInHeader();
    // A length of 0 is allowed and gives an empty name.
    if (length < 0)
        return invalidLength;
    return in.bytes(length, name) ? QString() : endsInHeader();
}

// Skips the stored-field list of versions 1 and up: entries of a name, its
// kind, type and size, none of which the table needs.
QString skipStoredFields(Input& in)
{
    qint16 entries = 0;
    if (!in.int16(entries))
        return endsInHeader();
    // A negative entry count reads as no entries.
    for (int e = 0; e < entries; ++e) {
        QByteArrayView skipped;
        qint16 kind = 0;
        qint16 type = 0;
        qint16 size = 0;
        if (QString why = readHeaderName(in, skipped, QStringLiteral("Invalid length of a stored-field name"));
            !why.isEmpty())
            return why;
        // Kind, type and size are read only to move past them.
        if (!in.int16(kind) || !in.int16(type) || !in.int16(size))
            return endsInHeader();
    }
    return {};
}

// Fills `result`; returns why reading stopped early, or an empty string.
QString readImage(Input& in, const std::vector<Column>& tableColumns,
                  const std::function<void(Row&&)>& onRow, qint64 maxRows, CodePage& codePage,
                  ReadResult& result)
{
    qint16 version = 0;
    qint16 columnCount = 0;
    if (!in.int16(version) || !in.int16(columnCount))
        return endsInHeader();
    if (version < 0 || version > kNewestReadableVersion)
        return QStringLiteral("Unsupported format version %1").arg(version);
    if (columnCount < 0)
        return QStringLiteral("Invalid column count %1").arg(columnCount);
    // Set only once the version is known to be readable.
    result.formatVersion = version;

    // For each file column, the index of the table column it goes to, or -1.
    std::vector<int> target;
    target.reserve(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        QByteArrayView name;
        qint16 type = 0;
        qint16 size = 0;
        qint32 precision = 0;
        const QString invalidLength = QStringLiteral("Invalid length of the name of column %1").arg(c + 1);
        if (QString why = readHeaderName(in, name, invalidLength); !why.isEmpty())
            return why;
        // The type is a placeholder until the type code below has been read and checked.
        Column column{codePage.decode(name), ColumnType::Integer, 0};
        // Versions 0 to 2 have no precision field.
        if (!in.int16(type) || !in.int16(size) || (version > 2 && !in.int32(precision)))
            return endsInHeader();
        if (!isKnownType(type))
            return QStringLiteral("Column \"%1\" has the unsupported type code %2")
                .arg(column.name)
                .arg(type);
        column.type = ColumnType(type);
        column.size = size;

        // Names match without regard to case, and the first matching table column wins; a file
        // column without a match is read but dropped.
        const auto match = std::find_if(tableColumns.begin(), tableColumns.end(), [&](const Column& t) {
            return t.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        // The same name with a different type is an error rather than a column that is silently
        // skipped.
        if (match != tableColumns.end() && match->type != column.type)
            return QStringLiteral("Column \"%1\" is %2 in the file but %3 in the table")
                .arg(column.name, typeName(column.type), typeName(match->type));
        target.push_back(match == tableColumns.end() ? -1 : int(match - tableColumns.begin()));
        result.fileColumns.push_back(std::move(column));
    }

    // Version 0 has no stored-field list.
    if (version != 0) {
        if (QString why = skipStoredFields(in); !why.isEmpty())
            return why;
    }

    qint32 rowCount = 0;
    if (!in.int32(rowCount))
        return columnCount == 0 ? QString() : endsInHeader(); // a column-less image may end here
    if (rowCount < 0)
        return QStringLiteral("Invalid row count %1").arg(rowCount);
    result.declaredRows = rowCount;
    // Without columns, rows carry no bytes, so reading ends here with declaredRows set and no row
    // passed on.
    if (columnCount == 0)
        return {};

    // Versions 0 and 1 store value lengths as int16.
    const auto valueLength = [&in, shortLengths = version < 2](qint32& length) {
        qint16 shortLength = 0;
        if (!shortLengths)
            return in.int32(length);
        if (!in.int16(shortLength))
            return false;
        length = shortLength;
        return true;
    };
    // A negative maxRows means every declared row; otherwise at most maxRows, so 500 declared rows
    // with maxRows 20 read 20.
    const qint64 rowsWanted = maxRows < 0 ? rowCount : std::min<qint64>(rowCount, maxRows);
    for (qint64 r = 0; r < rowsWanted; ++r) {
        const auto endsInRow = [&] {
            return kEndsInRow.arg(r + 1).arg(rowCount);
        };
        // The row is sized for the table; a table column missing from the file keeps the Value it
        // was constructed with.
        Row row(tableColumns.size());
        for (int c = 0; c < columnCount; ++c) {
            qint32 length = 0;
            QByteArrayView bytes;
            if (!valueLength(length))
                return endsInRow();
            if (length < 0)
                return QStringLiteral("Row %1, column \"%2\": invalid value length %3")
                    .arg(r + 1)
                    .arg(result.fileColumns[c].name)
                    .arg(length);
            // The bytes are consumed even when the value is dropped, so the next length is read at
            // the right offset.
            if (!in.bytes(length, bytes))
                return endsInRow();
            const int t = target[c];
            // Length 0 is null, and a column without a target is skipped; the table value then
            // stays as constructed.
            if (t < 0 || length == 0)
                continue;
            const QString error = takeValue(bytes, tableColumns[t], codePage, row[t]);
            if (!error.isEmpty())
                return QStringLiteral("Row %1, column \"%2\": %3")
                    .arg(r + 1)
                    .arg(result.fileColumns[c].name, error);
        }
        // Rows reach onRow in file order; after an error, no later row is passed on, and rowsRead
        // tells how many were.
        onRow(std::move(row));
        ++result.rowsRead;
    }
    return {};
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

ReadResult read(QIODevice& in, const std::vector<Column>& tableColumns,
                const std::function<void(Row&&)>& onRow, const ReadOptions& options)
{
    ReadResult result;
    CodePage codePage(options.codePage);
    // An unknown code page fails before a single byte is read.
    if (!codePage.isValid()) {
        result.error = unknownCodePage(options.codePage);
        return result;
    }
    // Reading is whole only when every row is wanted.
    Input input(in, options.maxRows < 0);
    result.error = readImage(input, tableColumns, onRow, options.maxRows, codePage, result);
    result.ok = result.error.isEmpty();
    // Early end is recognized from the message text: the header message or anything starting like
    // the row message.
    result.endsEarly =
        result.error == endsInHeader() || result.error.startsWith(kEndsInRow.section(QLatin1Char('%'), 0, 0));
    return result;
}

bool isImageOrItsBeginning(QIODevice& in)
{
    // An empty table column list matches no file column, so every value is read and dropped and
    // only the structure is checked.
    const ReadResult result = read(in, {}, [](Row&&) {});
    // A cut-off image also counts, so the beginning of a file still being written qualifies.
    return result.ok || result.endsEarly;
}

WriteResult write(QIODevice& out, const std::vector<Column>& columns, qint64 rowCount,
                  const std::function<const Row&(qint64)>& rowAt, const QString& codePage)
{
    QByteArray image;
    WriteResult result = buildImage(image, columns, rowCount, rowAt, codePage);
    // Nothing reaches the device when building fails; a short write becomes an error.
    if (result.ok && out.write(image) != image.size())
        result = failed(QStringLiteral("Cannot write the data: %1").arg(out.errorString()));
    return result;
}

QByteArray contentDigest(const QByteArray& bytes)
{
    // The raw 32-byte SHA-256; saveFile compares it with guard.replaces and returns it for the
    // next save.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString changedByAnotherProgram(const QString& path)
{
    return QStringLiteral("%1 was changed by another program after it was loaded: nothing was saved; "
                          "load it again to see that change")
        .arg(nativePath(path));
}

WriteResult saveFile(const QString& path, const std::vector<Column>& columns, qint64 rowCount,
                     const std::function<const Row&(qint64)>& rowAt, const QString& codePage,
                     const SaveGuard& guard)
{
    const auto cannotSave = [&path](const QString& why) {
        return failed(QStringLiteral("Cannot save %1: %2").arg(nativePath(path), why));
    };
    QByteArray image;
    // Built before the file is touched, so a value that cannot be stored leaves the file as it
    // was.
    WriteResult result = buildImage(image, columns, rowCount, rowAt, codePage);
    if (!result.ok)
        return cannotSave(result.error);
    // Checked before anything is opened: reading a FIFO would block.
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty())
        return cannotSave(problem);
    // The lock is taken before the digest comparison and held through the rename below.
    WriterLock lock(path);
    if (!lock.acquire(guard.waiting))
        return cannotSave(lock.error());
    // Only when guard.replaces holds a digest is the file on disk compared; a different digest
    // means another writer changed it since loading, and nothing is saved.
    if (!guard.replaces.isEmpty()) {
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) && contentDigest(current.readAll()) != guard.replaces)
            return failed(changedByAnotherProgram(path));
    }
    if (const QString problem = replaceFileThroughSaveTemporary(path, image); !problem.isEmpty())
        return cannotSave(problem);
    // The digest of the image just written, for the caller to pass as replaces on its next save.
    result.digest = contentDigest(image);
    return result;
}

ReadResult loadFile(const QString& path, const std::vector<Column>& tableColumns,
                    const std::function<void(Row&&)>& onRow, const ReadOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult result;
        result.error = QStringLiteral("Cannot open %1: %2").arg(nativePath(path), file.errorString());
        return result;
    }
    ReadResult result = read(file, tableColumns, onRow, options);
    // The path is put in front of the message only when reading fails.
    if (!result.ok)
        result.error = QStringLiteral("%1: %2").arg(nativePath(path), result.error);
    return result;
}

QString firstUnencodableCharacter(const QString& text, const QString& codePage)
{
    CodePage converter(codePage);
    // With an unknown code page, the first character of the text, or nothing for an empty text, is
    // reported as unstorable.
    if (!converter.isValid())
        return text.left(1);
    return converter.firstUnencodable(text);
}

} // namespace vtd
