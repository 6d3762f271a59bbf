/*
 * Converts reader memories to and from a line-based text form, and reads or writes that text as a
 * file. fromText gathers each [reader N] section's settings and memory lines into a Section. It
 * turns the Section into a SimReader through finish when the next header or the end of the text is
 * reached. toText writes the reverse and skips 16-byte chunks that are all FF. read and write wrap
 * these with QFile and QSaveFile and put the path in front of errors.
 */
#include "sim/StateFile.h"

#include "sim/HexText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

namespace statefile {
namespace {

constexpr int kBytesPerLine = 16;

struct Section {
    ReaderConfig config;
    QList<QPair<int, QByteArray>> memory;
};

// The slot count is checked before the SimReader is built, because the memory size depends on it.
// Each memory line then goes through the all-or-nothing write. With 2000 slots the memory ends at
// 0x3F80, so a line at 3F80 fails the whole text.
bool finish(const Section& section, QList<SimReader>* readers, QString* error)
{
    if (section.config.slotCount != 2000 && section.config.slotCount != 4000) {
        *error = QStringLiteral("reader %1: slots must be 2000 or 4000").arg(section.config.serial);
        return false;
    }
    SimReader reader(section.config);
    for (const auto& [address, bytes] : section.memory) {
        if (!reader.write(address, bytes)) {
            *error = QStringLiteral("reader %1: memory at %2 lies beyond its %3 slots")
                         .arg(section.config.serial)
                         .arg(hextext::number(quint32(address), 4))
                         .arg(section.config.slotCount);
            return false;
        }
    }
    readers->append(reader);
    return true;
}

} // namespace

QString toText(const QList<SimReader>& readers)
{
    QString text;
    QTextStream out(&text);
    out << "# vek02-sim reader memory; bytes not listed are FF\n";
    for (const SimReader& r : readers) {
        out << "\n[reader " << r.serial() << "]\n"
            << "slots = " << r.slotCount() << "\n"
            << "version = " << hextext::number(quint32(r.version()), 3) << "\n";
        for (int a = 0; a < r.memorySize(); a += kBytesPerLine) {
            const QByteArray chunk = r.memory().mid(a, kBytesPerLine);
            // Leaving out an all-FF chunk loses nothing: a freshly built SimReader is FF
            // everywhere, so reading the text back restores the same bytes.
            if (chunk.count(char(0xFF)) == chunk.size())
                continue;
            out << hextext::number(quint32(a), 4) << ": " << chunk.toHex(' ').toUpper() << "\n";
        }
    }
    return text;
}

bool fromText(const QString& text, QList<SimReader>* readers, QString* error)
{
    // The serial is taken as decimal digits; it is not range-checked here.
    static const QRegularExpression header(QStringLiteral(R"(^\[reader\s+(\d+)\]$)"));
    static const QRegularExpression setting(QStringLiteral(R"(^(slots|version)\s*=\s*(\S+)$)"));
    static const QRegularExpression memory(QStringLiteral(R"(^([0-9A-Fa-f]{1,4})\s*:\s*([0-9A-Fa-f\s]*)$)"));

    QList<SimReader> result;
    // Empty until the first header. Any line before it that is neither blank nor a comment fails.
    std::optional<Section> section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming ignores indentation and the carriage return of CRLF line ends.
        const QString line = lines[i].trimmed();
        const auto fail = [&](const QString& what) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(what);
            return false;
        };
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;

        if (const auto m = header.match(line); m.hasMatch()) {
            // A header closes the previous section first. An error from finish names the reader's
            // serial, not a line number.
            if (section && !finish(*section, &result, error))
                return false;
            section = Section{};
            section->config.serial = m.captured(1).toUInt();
            continue;
        }
        if (!section)
            return fail(QStringLiteral("\"%1\" before the first [reader ...] line").arg(line));

        if (const auto m = setting.match(line); m.hasMatch()) {
            bool ok = false;
            // slots is read as decimal, version as hexadecimal: "205" gives 0x205. The version's
            // range is not checked.
            if (m.captured(1) == QLatin1String("slots"))
                section->config.slotCount = m.captured(2).toInt(&ok);
            else
                section->config.version = m.captured(2).toInt(&ok, 16);
            if (!ok)
                return fail(QStringLiteral("\"%1\" is not a number").arg(m.captured(2)));
            continue;
        }
        if (const auto m = memory.match(line); m.hasMatch()) {
            // Spaces are removed and the digits upper-cased before they are converted; when
            // hextext::toBytes gives no value, the line fails.
            const QByteArray digits = m.captured(2).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper().toLatin1();
            const std::optional<QByteArray> bytes = hextext::toBytes(digits);
            if (!bytes)
                return fail(QStringLiteral("the bytes must be pairs of hexadecimal digits"));
            // The address has one to four hex digits. finish applies memory lines in order, so a
            // later line covering the same bytes wins.
            section->memory.append({m.captured(1).toInt(nullptr, 16), *bytes});
            continue;
        }
        // Any other line fails, for example a setting with an unknown name.
        return fail(QStringLiteral("\"%1\" is neither a setting nor a memory line").arg(line));
    }
    // The last section is closed at the end. *readers is assigned only on success and is left
    // untouched on any failure.
    if (section && !finish(*section, &result, error))
        return false;
    *readers = result;
    return true;
}

bool read(const QString& path, QList<SimReader>* readers, QString* error)
{
    QFile file(path);
    // Text mode converts platform line endings before parsing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    if (!fromText(QString::fromUtf8(file.readAll()), readers, error)) {
        *error = path + QStringLiteral(": ") + *error;
        return false;
    }
    return true;
}

bool write(const QString& path, const QList<SimReader>& readers, QString* error)
{
    // QSaveFile replaces the target only on a successful commit, so a failed write leaves the
    // previous file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(toText(readers).toUtf8());
        if (file.commit())
            return true;
    }
    *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
}

} // namespace statefile
