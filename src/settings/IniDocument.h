#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A Windows-style INI text kept line by line, so that writing a value leaves
// every other line (keys of other programs, comments, order, spacing and
// line ends) exactly as it was. Section and key names compare without regard
// to letter case; the first occurrence of a section or key counts.
class IniDocument {
public:
    static IniDocument fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    // Reads the file at `path`; a missing or unreadable file gives an empty document.
    static IniDocument load(const QString& path);
    // For changing a file: a missing file gives an empty document, a file that
    // exists but cannot be read gives nullopt, so it is not overwritten blindly.
    static std::optional<IniDocument> loadForUpdate(const QString& path, QString* error = nullptr);
    // Writes through a temporary file, so a failed write leaves the old file whole.
    bool save(const QString& path, QString* error = nullptr) const;

    // The value trimmed of blanks and of one pair of enclosing double quotes;
    // nullopt when the section or the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's line, or adds it at the end of its section, or adds
    // the section at the end. Line breaks in the value are dropped so that a
    // value can never start a line of its own.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    struct Span {
        qsizetype header = -1; // line of "[section]"
        qsizetype end = 0;     // one past the last line of the section
    };
    std::optional<Span> findSection(const QString& section) const;
    std::optional<qsizetype> findKey(const Span& span, const QString& key) const;

    QList<QByteArray> m_lines; // without line ends
    QByteArray m_lineEnd;
    bool m_finalLineEnd = true;
    bool m_byteOrderMark = false; // kept as found, e.g. from an editor's "UTF-8 with BOM"
};
