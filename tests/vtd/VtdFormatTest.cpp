// Golden bytes here are written out from the documented layout of a data file
// (sizes, offsets, the bytes of single values), never taken from the writer.
#include "support/QtPrinters.h"
#include "vtd/VtdFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

using vtd::Column;
using vtd::ColumnType;
using vtd::ReadResult;
using vtd::Row;
using vtd::Value;
using vtd::WriteResult;

// The card table's columns in file order (the data module owns the real list).
const std::vector<Column>& cardColumns()
{
    // Twenty-four columns; the third field is a text column's size in characters and 0 elsewhere.
    // This order fixes the byte offsets checked in NewReaderFileHasTheDocumentedBytes.
    static const std::vector<Column> columns = {
        {"ID", ColumnType::Integer, 0},          {"CardNoRead", ColumnType::Integer, 0},
        {"CardHolder", ColumnType::Text, 60},    {"CardNoSaved", ColumnType::Integer, 0},
        {"VEKSerial", ColumnType::Integer, 0},   {"ASAdr", ColumnType::Integer, 0},
        {"RelayT", ColumnType::Integer, 0},      {"REX", ColumnType::Integer, 0},
        {"Note", ColumnType::Text, 255},         {"Version", ColumnType::Integer, 0},
        {"IsCardChanged", ColumnType::Boolean, 0}, {"IsParamChanged", ColumnType::Boolean, 0},
        {"FuncVEK", ColumnType::Text, 20},       {"FuncR_str", ColumnType::Boolean, 0},
        {"FuncVEK_str", ColumnType::Text, 50},   {"FuncVEK_RcvOpenDoor", ColumnType::Boolean, 0},
        {"FreeProt1", ColumnType::Text, 20},     {"FreeProt2", ColumnType::Text, 20},
        {"FreeProt3", ColumnType::Text, 20},     {"FreeProt4", ColumnType::Text, 20},
        {"MasterCard", ColumnType::Text, 10},    {"DevMode", ColumnType::Integer, 0},
        {"DevMode_MSB", ColumnType::Integer, 0}, {"IsStandalone", ColumnType::Integer, 0}};
    return columns;
}

// Linear search; an unknown name records a test failure and returns 0, so a misspelt name indexes
// ID instead of running off the row.
size_t col(const std::vector<Column>& columns, const QString& name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return i;
    ADD_FAILURE() << "no column " << name.toStdString();
    return 0;
}
size_t col(const QString& name) { return col(cardColumns(), name); }

// The table that "Create file" saves: 2000 slots with only ID set, and the
// reader's values in the first row.
std::vector<Row> newReaderRows()
{
    // Each row holds one default Value per column, which the golden bytes show being written as
    // null; only ID is set, from 1 to 2000.
    std::vector<Row> rows(2000, Row(cardColumns().size()));
    for (int i = 0; i < 2000; ++i)
        rows[i][col("ID")] = qint32(i + 1);
    // Row 0 carries the reader's settings: six zeros, a relay time of 6, two false flags and five
    // empty texts; its other columns stay null.
    Row& carrier = rows[0];
    for (const char* name : {"VEKSerial", "ASAdr", "REX", "DevMode", "DevMode_MSB", "IsStandalone"})
        carrier[col(name)] = qint32(0);
    carrier[col("RelayT")] = qint32(6);
    carrier[col("IsParamChanged")] = false;
    carrier[col("FuncVEK_RcvOpenDoor")] = false;
    for (const char* name : {"FreeProt1", "FreeProt2", "FreeProt3", "FreeProt4", "MasterCard"})
        carrier[col(name)] = QString("");
    return rows;
}

QByteArray hex(const char* spaced) { return QByteArray::fromHex(spaced); }

// Little-endian bytes for hand-built files.
struct Bytes {
    QByteArray data;
    // Copies the value's bytes in host order; the static_assert below makes that the file's
    // little-endian order.
    Bytes& i16(qint16 v) { return raw(QByteArray(reinterpret_cast<const char*>(&v), 2)); }
    Bytes& i32(qint32 v) { return raw(QByteArray(reinterpret_cast<const char*>(&v), 4)); }
    Bytes& raw(const QByteArray& bytes)
    {
        data += bytes;
        return *this;
    }
};
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "Bytes writes host order");

std::pair<WriteResult, QByteArray>
writeImage(const std::vector<Column>& columns, const std::vector<Row>& rows,
           const QString& codePage = QString::fromLatin1(vtd::kDefaultCodePage))
{
    QByteArray image;
    QBuffer buffer(&image);
    buffer.open(QIODevice::WriteOnly);
    // Rows are fetched by index through the callback, so the writer never needs the whole table in
    // one container.
    const WriteResult result = vtd::write(
        buffer, columns, qint64(rows.size()), [&](qint64 i) -> const Row& { return rows[i]; },
        codePage);
    return {result, image};
}

struct Loaded {
    ReadResult result;
    std::vector<Row> rows;
};

Loaded readImage(const QByteArray& image, const std::vector<Column>& columns,
                 const vtd::ReadOptions& options = {})
{
    QBuffer buffer;
    buffer.setData(image);
    buffer.open(QIODevice::ReadOnly);
    Loaded loaded;
    loaded.result = vtd::read(
        buffer, columns, [&](Row&& row) { loaded.rows.push_back(std::move(row)); }, options);
    // Every row handed to the callback must be counted in rowsRead, for damaged files as well.
    EXPECT_EQ(loaded.result.rowsRead, qint64(loaded.rows.size()));
    return loaded;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // Empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(vtd, NewReaderFileHasTheDocumentedBytes)
{
    const auto [result, image] = writeImage(cardColumns(), newReaderRows());
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    // The header is 466 bytes: 4 for the version and column count, 456 for the 24 definitions (10
    // bytes each plus 216 name characters), 2 for the stored-field count and 4 for the row count.
    EXPECT_EQ(image.size(), 200503); // 466 + 137 + 1999 * 100
    // Version 3 and 24 columns, then ID's definition: name length 2, the name, type 3 (integer),
    // size 0 and the first bytes of a 4-byte precision of 0.
    EXPECT_EQ(image.left(16), hex("03 00 18 00 02 00 49 44 03 00 00 00 00 00 00 00"));
    // after version, count and the definitions of ID (12 bytes) and CardNoRead (20):
    // CardHolder's, 10 characters, text, size 60, precision 0
    EXPECT_EQ(image.mid(4 + 12 + 20, 20), hex("0a 00") + "CardHolder" + hex("01 00 3c 00 00 00 00 00"));
    EXPECT_EQ(image.mid(460, 2), hex("00 00")); // no stored fields
    EXPECT_EQ(image.mid(462, 4), hex("d0 07 00 00")); // 2000 rows

    // Each value is a 4-byte length and its bytes: null has length 0 and nothing after it, empty
    // text has length 1 and one 00 byte, an integer takes 4 bytes and a Boolean 2.
    const QByteArray null = hex("00 00 00 00");
    const QByteArray emptyText = hex("01 00 00 00 00");
    const QByteArray zero = hex("04 00 00 00 00 00 00 00");
    const QByteArray falseValue = hex("02 00 00 00 00 00");
    const QByteArray carrier = hex("04 00 00 00 01 00 00 00") // ID
                               + null + null + null         // CardNoRead, CardHolder, CardNoSaved
                               + zero + zero                // VEKSerial, ASAdr
                               + hex("04 00 00 00 06 00 00 00") // RelayT
                               + zero + null + null             // REX, Note, Version
                               + null + falseValue              // IsCardChanged, IsParamChanged
                               + null + null + null             // FuncVEK, FuncR_str, FuncVEK_str
                               + falseValue                     // FuncVEK_RcvOpenDoor
                               + emptyText.repeated(5)          // FreeProt1-4, MasterCard
                               + zero.repeated(3); // DevMode, DevMode_MSB, IsStandalone
    // 137 = ID 8 + nine nulls 36 + six zeros 48 + RelayT 8 + two false values 12 + five empty
    // texts 25.
    ASSERT_EQ(carrier.size(), 137);
    EXPECT_EQ(image.mid(466, 137), carrier);
    // Every row after the first is 100 bytes: ID's 8 plus 23 nulls of 4 bytes.
    EXPECT_EQ(image.mid(603, 100), hex("04 00 00 00 02 00 00 00") + null.repeated(23));
    // The row with ID 2000 ends the file.
    EXPECT_EQ(image.right(100), hex("04 00 00 00 d0 07 00 00") + null.repeated(23));
}

TEST(vtd, ValueBytesOfEachKind)
{
    struct Case {
        const char* name;
        Column column;
        Value value;
        QByteArray bytes;
    };
    const Column text{"T", ColumnType::Text, 60};
    // Lengths count encoded bytes, not characters: the three characters of the code-page case take
    // three bytes. A size of 60 keeps the first 60 of 61 characters, while size 0 leaves all 300
    // (length 0x12c).
    const Case cases[] = {
        {"null text", text, Value{}, hex("00 00 00 00")},
        {"empty text", text, QString(""), hex("01 00 00 00 00")},
        {"code page bytes", text, QString("A\u00e9\u20ac"), hex("03 00 00 00 41 e9 80")},
        {"61 characters cut to 60", text, QString(61, 'x'), hex("3c 00 00 00") + QByteArray(60, 'x')},
        {"no size: no cut", {"T", ColumnType::Text, 0}, QString(300, 'y'),
         hex("2c 01 00 00") + QByteArray(300, 'y')},
        {"integer", {"I", ColumnType::Integer, 0}, qint32(-2), hex("04 00 00 00 fe ff ff ff")},
        {"true", {"B", ColumnType::Boolean, 0}, true, hex("02 00 00 00 01 00")},
        {"false", {"B", ColumnType::Boolean, 0}, false, hex("02 00 00 00 00 00")},
        {"null Boolean", {"B", ColumnType::Boolean, 0}, Value{}, hex("00 00 00 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, image] = writeImage({c.column}, {Row{c.value}});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        // version, count, definition (name of 1 byte), stored-field count, row count
        constexpr int kHeader = 2 + 2 + (2 + 1 + 2 + 2 + 4) + 2 + 4;
        EXPECT_EQ(image.mid(kHeader), c.bytes);
    }
}

TEST(vtd, RoundTripKeepsNullsEmptyTextsAndValues)
{
    const auto& columns = cardColumns();
    std::vector<Row> rows = newReaderRows();
    rows.resize(4);
    // Rows 1 to 3 cover an empty text beside nulls, the smallest int32, characters beyond ASCII
    // that the code page holds, a holder one character over its size and a note at exactly its
    // 255.
    rows[1][col("CardHolder")] = QString("");
    rows[1][col("CardNoSaved")] = qint32(16777214);
    rows[1][col("IsCardChanged")] = true;
    rows[1][col("FuncVEK")] = QString("4F");
    rows[2][col("CardHolder")] = QString("M\u00fcller, J\u00fcrgen \u20ac");
    rows[2][col("CardNoRead")] = qint32(-2147483647 - 1);
    rows[3][col("CardHolder")] = QString(61, 'n');
    rows[3][col("Note")] = QString(255, 'o');

    const auto [written, image] = writeImage(columns, rows);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    const Loaded loaded = readImage(image, columns);
    ASSERT_TRUE(loaded.result.ok) << loaded.result.error.toStdString();
    EXPECT_EQ(loaded.result.formatVersion, 3);
    EXPECT_EQ(loaded.result.declaredRows, 4);

    std::vector<Row> expected = rows;
    // Only the 61-character holder changes on the way through: it comes back cut to 60.
    expected[3][col("CardHolder")] = QString(60, 'n');
    EXPECT_EQ(loaded.rows, expected);
    // Null and empty text stay distinct after the round trip.
    EXPECT_TRUE(vtd::isNull(loaded.rows[0][col("CardHolder")]));
    EXPECT_EQ(loaded.rows[1][col("CardHolder")], Value(QString("")));
}

TEST(vtd, FileColumnsAreMatchedToTheTableByName)
{
    // a file with one column more (any name the table lacks) and one without DevMode
    std::vector<Column> wider = cardColumns();
    // The extra column is inserted at position 3 in both the definitions and every row, so the
    // file has 25 columns.
    wider.insert(wider.begin() + 3, Column{"Zone", ColumnType::Text, 8});
    std::vector<Column> narrower = cardColumns();
    narrower.erase(narrower.begin() + long(col("DevMode")));

    std::vector<Row> rows = newReaderRows();
    rows.resize(3);
    std::vector<Row> widerRows = rows;
    for (Row& row : widerRows)
        row.insert(row.begin() + 3, QString("extra"));
    std::vector<Row> narrowerRows = rows;
    for (Row& row : narrowerRows)
        row.erase(row.begin() + long(col("DevMode")));

    const Loaded fromWider = readImage(writeImage(wider, widerRows).second, cardColumns());
    ASSERT_TRUE(fromWider.result.ok) << fromWider.result.error.toStdString();
    EXPECT_EQ(fromWider.result.fileColumns.size(), 25u);
    // The unknown column is dropped and the rest land in the table's order, giving the rows as if
    // it had never been there.
    EXPECT_EQ(fromWider.rows, rows);

    const Loaded fromNarrower = readImage(writeImage(narrower, narrowerRows).second, cardColumns());
    ASSERT_TRUE(fromNarrower.result.ok) << fromNarrower.result.error.toStdString();
    ASSERT_EQ(fromNarrower.rows.size(), 3u);
    for (const Row& row : fromNarrower.rows)
        EXPECT_TRUE(vtd::isNull(row[col("DevMode")]));
    EXPECT_EQ(fromNarrower.rows[0][col("DevMode_MSB")], Value(qint32(0)));
}

// Hand-built files read into the table ID (integer), Name (text 5), Flag (Boolean).
TEST(vtd, ReadsHandBuiltFiles)
{
    const std::vector<Column> table = {{"ID", ColumnType::Integer, 0},
                                       {"Name", ColumnType::Text, 5},
                                       {"Flag", ColumnType::Boolean, 0}};
    // The column definitions of ID, Name, Flag without and with the precision field.
    const auto definitions = [](bool precision) {
        Bytes b;
        b.i16(2).raw("ID").i16(3).i16(0);
        if (precision)
            b.i32(0);
        b.i16(4).raw("Name").i16(1).i16(5);
        if (precision)
            b.i32(0);
        b.i16(4).raw("Flag").i16(5).i16(0);
        if (precision)
            b.i32(0);
        return b.data;
    };
    struct Case {
        const char* name;
        QByteArray file;
        int version;
        std::vector<Row> rows;
    };
    // Boolean bytes ff ff read as true; in version 2 a value length of 0 reads as null; version 1
    // uses 2-byte value lengths and reads a Flag payload of 1 as true; version 0 has no
    // stored-field count, and a single 00 byte reads as empty text. Stored-field entries are read
    // past, names match in any case and order, and unknown columns are dropped. Text stops at the
    // first 00 byte and is cut to 5, e.g. "Abcdefgh" to "Abcde".
    const Case cases[] = {
        {"version 3, Boolean FF FF is true",
         Bytes().i16(3).i16(3).raw(definitions(true)).i16(0).i32(1)
             .i32(4).i32(7).i32(3).raw("Ann").i32(2).raw(hex("ff ff")).data,
         3, {Row{qint32(7), QString("Ann"), true}}},
        {"version 2: int32 lengths, no precision",
         Bytes().i16(2).i16(3).raw(definitions(false)).i16(0).i32(1)
             .i32(4).i32(8).i32(0).i32(2).i16(0).data,
         2, {Row{qint32(8), Value{}, false}}},
        {"version 1: int16 lengths",
         Bytes().i16(1).i16(3).raw(definitions(false)).i16(0).i32(2)
             .i16(4).i32(1).i16(3).raw("Bob").i16(2).i16(1)
             .i16(4).i32(2).i16(0).i16(0).data,
         1, {Row{qint32(1), QString("Bob"), true}, Row{qint32(2), Value{}, Value{}}}},
        {"version 0: no stored-field list",
         Bytes().i16(0).i16(3).raw(definitions(false)).i32(1)
             .i16(4).i32(5).i16(1).raw(hex("00")).i16(0).data,
         0, {Row{qint32(5), QString(""), Value{}}}},
        {"stored-field entries are skipped",
         Bytes().i16(3).i16(3).raw(definitions(true))
             .i16(2).i16(2).raw("ID").i16(0).i16(3).i16(0).i16(4).raw("Flag").i16(0).i16(5).i16(0)
             .i32(1).i32(4).i32(9).i32(0).i32(0).data,
         3, {Row{qint32(9), Value{}, Value{}}}},
        {"names in other case and order, unknown column dropped, Name missing",
         Bytes().i16(3).i16(3)
             .i16(4).raw("fLAG").i16(5).i16(0).i32(0)
             .i16(4).raw("Zone").i16(1).i16(9).i32(0)
             .i16(2).raw("id").i16(3).i16(0).i32(0)
             .i16(0).i32(1).i32(2).i16(0).i32(5).raw("North").i32(4).i32(3).data,
         3, {Row{qint32(3), Value{}, false}}},
        {"text read up to the first 0x00 byte and cut to the table's size",
         Bytes().i16(3).i16(3).raw(definitions(true)).i16(0).i32(2)
             .i32(0).i32(5).raw(hex("41 42 00 43 44")).i32(0)
             .i32(0).i32(8).raw("Abcdefgh").i32(0).data,
         3, {Row{Value{}, QString("AB"), Value{}}, Row{Value{}, QString("Abcde"), Value{}}}},
        {"code page characters",
         Bytes().i16(3).i16(3).raw(definitions(true)).i16(0).i32(1)
             .i32(0).i32(3).raw(hex("e9 80 9f")).i32(0).data,
         3, {Row{Value{}, QString("\u00e9\u20ac\u0178"), Value{}}}},
        {"no columns: ends after a row count 0",
         Bytes().i16(3).i16(0).i16(0).i32(0).data, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = readImage(c.file, table);
        EXPECT_TRUE(loaded.result.ok) << loaded.result.error.toStdString();
        EXPECT_EQ(loaded.result.formatVersion, c.version);
        // declaredRows is the count written in the file, which here equals the expected row count.
        EXPECT_EQ(loaded.result.declaredRows, qint64(c.rows.size()));
        EXPECT_EQ(loaded.rows, c.rows);
    }
}

TEST(vtd, DamagedFilesStopWithAnErrorAfterTheCompleteRows)
{
    const std::vector<Column> table = {{"ID", ColumnType::Integer, 0}};
    // Version 3, one integer column ID with its precision, and an empty stored-field list; the
    // cases append the row count and the rows.
    const QByteArray header = Bytes().i16(3).i16(1).i16(2).raw("ID").i16(3).i16(0).i32(0).i16(0).data;
    const QByteArray newReader = writeImage(cardColumns(), newReaderRows()).second;
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<Column> table;
        qint64 rowsRead;
        const char* error;
    };
    // The first cut keeps the header, the first row and five 100-byte rows, then 50 bytes of row
    // 7, so six rows arrive before the error; 300 bytes end inside the 466-byte header, so no row
    // is read. Error texts count rows from 1.
    const Case cases[] = {
        {"ends inside the seventh row", newReader.left(466 + 137 + 5 * 100 + 50), cardColumns(), 6,
         "ends inside row 7 of 2000"},
        {"ends in the middle of a value", Bytes().raw(header).i32(2).i32(4).i32(1).i32(4).i16(2).data,
         table, 1, "ends inside row 2 of 2"},
        {"ends inside the header", newReader.left(300), cardColumns(), 0, "header"},
        {"empty file", QByteArray(), table, 0, "header"},
        {"unknown type code", Bytes().i16(3).i16(1).i16(2).raw("ID").i16(6).i16(0).i32(0).data,
         table, 0, "type code 6"},
        {"newer format version", Bytes().i16(4).i16(0).data, table, 0, "format version 4"},
        {"negative value length", Bytes().raw(header).i32(1).i32(-4).data, table, 0,
         "invalid value length -4"},
        {"integer of 2 bytes", Bytes().raw(header).i32(1).i32(2).i16(1).data, table, 0,
         "integer value of 2 bytes"},
        {"column type differs from the table",
         Bytes().i16(3).i16(1).i16(2).raw("ID").i16(1).i16(9).i32(0).data, table, 0,
         "\"ID\" is text in the file but integer in the table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = readImage(c.file, c.table);
        EXPECT_FALSE(loaded.result.ok);
        // Only the complete rows reach the callback before the error.
        EXPECT_EQ(loaded.result.rowsRead, c.rowsRead);
        EXPECT_TRUE(loaded.result.error.contains(QLatin1String(c.error)))
            << loaded.result.error.toStdString();
    }
}

TEST(vtd, MaxRowsReadsOnlyTheFirstRows)
{
    const QByteArray image = writeImage(cardColumns(), newReaderRows()).second;
    QBuffer buffer;
    buffer.setData(image);
    buffer.open(QIODevice::ReadOnly);
    std::vector<Row> rows;
    vtd::ReadOptions options;
    // One row is delivered, while declaredRows still reports the 2000 from the header.
    options.maxRows = 1;
    const ReadResult result =
        vtd::read(buffer, cardColumns(), [&](Row&& row) { rows.push_back(std::move(row)); }, options);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.declaredRows, 2000);
    EXPECT_EQ(result.rowsRead, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], newReaderRows()[0]);
    // The position stays under a tenth of the 200503-byte image, so the reader stopped after the
    // first row instead of reading on.
    EXPECT_LT(buffer.pos(), image.size() / 10); // the rest of the file is not read
}

TEST(vtd, CharactersTheCodePageCannotHoldAreRefused)
{
    struct Case {
        QString text;
        const char* codePage;
        QString unencodable;
    };
    // An empty expected string means every character fits; otherwise it is the first character
    // that does not, and one outside the Basic Multilingual Plane comes back whole, as its
    // surrogate pair. An unknown code page reports the first character.
    const Case cases[] = {
        {"M\u00fcller \u20ac", "windows-1252", ""},
        {"Li \u4e2d", "windows-1252", "\u4e2d"},
        {"\u0100", "windows-1252", "\u0100"}, // not mapped to a look-alike 'A'
        {"x\U0001F600", "windows-1252", "\U0001F600"},
        {"\u00e9\u20ac", "ISO-8859-1", "\u20ac"}, // not replaced by '?'
        {"\u0160", "windows-1250", ""},
        {"abc", "no-such-code-page", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + c.codePage);
        EXPECT_EQ(vtd::firstUnencodableCharacter(c.text, c.codePage), c.unencodable);
    }

    std::vector<Row> rows = newReaderRows();
    // Row index 1500 is reported as row 1501, since messages count rows from 1; the message also
    // gives the code point as U+4E2D.
    rows[1500][col("CardHolder")] = QString("Li \u4e2d");
    const auto [result, image] = writeImage(cardColumns(), rows);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.toStdString(), "Row 1501, column \"CardHolder\": the character \"\u4e2d\" "
                                          "(U+4E2D) cannot be stored in code page windows-1252");
    EXPECT_TRUE(image.isEmpty()); // nothing written
}

TEST(vtd, UnknownCodePageAndBadRowsAreErrors)
{
    const std::vector<Column> table = {{"ID", ColumnType::Integer, 0}};
    // Writing and reading reject an unknown code page with the same message.
    EXPECT_EQ(writeImage(table, {Row{qint32(1)}}, "no-such-code-page").first.error,
              "Unknown code page \"no-such-code-page\"");
    vtd::ReadOptions options;
    options.codePage = "no-such-code-page";
    EXPECT_EQ(readImage(writeImage(table, {}).second, table, options).result.error,
              "Unknown code page \"no-such-code-page\"");

    // A row needs exactly one value per column, and each value must fit its column's type.
    EXPECT_EQ(writeImage(table, {Row{}}).first.error, "Row 1 has 0 values for 1 columns");
    EXPECT_EQ(writeImage(table, {Row{true}}).first.error,
              "Row 1, column \"ID\": the value does not fit the column's type (integer)");
}

TEST(vtd, SaveReplacesTheFileAndLeavesNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("reader.vtd");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and longer content than nothing");
    old.close();
    // Group read permission shows whether saveFile keeps the old file's mode.
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, kept));

    const std::vector<Row> rows = newReaderRows();
    const WriteResult saved = vtd::saveFile(path, cardColumns(), qint64(rows.size()),
                                            [&](qint64 i) -> const Row& { return rows[i]; });
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    // Hidden files are listed too, so no temporary file may be left beside the saved one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"reader.vtd"});
    // User bits describe the current user's access rather than the stored mode, so the comparison
    // leaves them out.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), kept);
    // saveFile writes the same bytes as write with the default code page.
    EXPECT_EQ(fileBytes(path), writeImage(cardColumns(), rows).second);

    std::vector<Row> loaded;
    const ReadResult result =
        vtd::loadFile(path, cardColumns(), [&](Row&& row) { loaded.push_back(std::move(row)); });
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(loaded, rows);
}

TEST(vtd, FailedSaveLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("reader.vtd");
    std::vector<Row> rows = newReaderRows();
    const auto rowAt = [&](qint64 i) -> const Row& { return rows[i]; };
    ASSERT_TRUE(vtd::saveFile(path, cardColumns(), qint64(rows.size()), rowAt).ok);
    const QByteArray before = fileBytes(path);

    // Index 1999 is the final row, so the failure shows up only at the end of the rows; the file
    // on disk must still hold the earlier save.
    rows[1999][col("Note")] = QString("\u4e2d"); // the last row fails
    const WriteResult failed = vtd::saveFile(path, cardColumns(), qint64(rows.size()), rowAt);
    EXPECT_FALSE(failed.ok);
    // Errors from saveFile name the path with native separators.
    EXPECT_TRUE(failed.error.contains(QDir::toNativeSeparators(path)))
        << failed.error.toStdString();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"reader.vtd"});

    const QString noFolder = dir.filePath("missing/reader.vtd");
    // A folder that does not exist makes the save fail, and it is not created.
    const WriteResult nowhere = vtd::saveFile(noFolder, cardColumns(), 1, rowAt);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_TRUE(nowhere.error.contains(QDir::toNativeSeparators(noFolder)))
        << nowhere.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

TEST(vtd, LoadFileErrorsNameThePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto ignore = [](Row&&) {};
    const QString missing = dir.filePath("missing.vtd");
    const ReadResult notThere = vtd::loadFile(missing, cardColumns(), ignore);
    EXPECT_FALSE(notThere.ok);
    EXPECT_TRUE(notThere.error.startsWith("Cannot open " + QDir::toNativeSeparators(missing)))
        << notThere.error.toStdString();

    const QString cut = dir.filePath("cut.vtd");
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeImage(cardColumns(), newReaderRows()).second.left(1000));
    file.close();
    // Four rows end by byte 903 (466 + 137 + 3 × 100), so the cut at 1000 falls inside row 5.
    const ReadResult truncated = vtd::loadFile(cut, cardColumns(), ignore);
    EXPECT_FALSE(truncated.ok);
    EXPECT_EQ(truncated.rowsRead, 4); // the fifth row would end at 466 + 137 + 4 * 100 = 1003
    // Errors from loadFile put the native path in front of the reader's message.
    EXPECT_EQ(truncated.error, QDir::toNativeSeparators(cut) + ": The file ends inside row 5 of 2000");
}
