/*
 * Checks and derives the names of reader data files for the active folder: it adds the extension,
 * finds an entry that differs only in letter case, names the archive folder, and decides whether
 * an entry or a typed name can be a reader file. The checks build on isReaderFileName, and
 * dataFileNameProblem first appends ".vtd" so a typed name is judged as the file it would become.
 * The functions keep no state, and each problem is returned as text that is empty when there is
 * none.
 */
#include "files/DataFileName.h"

#include <QDir>

#include <algorithm>

namespace {
// The size of the reader table's `VtdFileN` field.
constexpr int kMaxFileNameLength = 50;
} // namespace

QString withVtdExtension(const QString& name)
{
    return name.endsWith(QLatin1String(".vtd")) ? name : name + QStringLiteral(".vtd");
}

QString existingNameIgnoringCase(const QString& folder, const QString& fileName)
{
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

bool isReaderFileName(const QString& fileName)
{
    if (!fileName.endsWith(QLatin1String(".vtd"), Qt::CaseInsensitive))
        return false;
    const QString base = fileName.chopped(4);
    // This is true when some character is not a dot: "a.vtd" chops to "a" and passes, while
    // "..vtd" chops to "." and fails.
    return std::any_of(base.begin(), base.end(), [](QChar c) { return c != QLatin1Char('.'); });
}

QString readerFileProblem(const QFileInfo& file)
{
    if (!isReaderFileName(file.fileName()))
        return QStringLiteral("the name before .vtd is empty or only dots");
    if (file.isSymLink())
        return QStringLiteral("it is a symbolic link, not a regular file");
    // Runs after the link test because isFile() follows a link. An entry that no longer exists
    // passes, so a file that vanished gives no problem.
    if (file.exists() && !file.isFile())
        return QStringLiteral("it is not a regular file");
    return QString();
}

QString notReaderFileLine(const QString& fileName, const QString& problem)
{
    return QStringLiteral("> [ERROR] %1 is not taken as a reader file: %2.").arg(fileName, problem);
}

QString archiveBaseOf(const QString& fileName)
{
    if (!fileName.endsWith(QLatin1String(".vtd"), Qt::CaseInsensitive))
        return fileName;
    const QString base = fileName.chopped(4);
    return fileName.endsWith(QLatin1String(".vtd")) ? base : base + QLatin1Char('_') + fileName.right(3);
}

QString dataFileNameProblem(const QString& fileName)
{
    const QString quoted = QLatin1Char('"') + fileName + QLatin1Char('"');
    // A typed "Door2" is checked as "Door2.vtd", while "." becomes "..vtd", whose base is only a
    // dot, so it is refused like a path separator or a NUL character.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName.contains(QChar(0)) || !isReaderFileName(withVtdExtension(fileName)))
        return QStringLiteral("The file name %1 is not valid: it must name a file in the active folder.")
            .arg(quoted);
    if (fileName.size() > kMaxFileNameLength)
        return QStringLiteral("The file name %1 is too long: at most %2 characters.")
            .arg(quoted)
            .arg(kMaxFileNameLength);
    return {};
}
