/*
 * Replaces a data file by writing the whole new image into a hidden temporary beside it and
 * renaming that over the file. It also recognizes the temporary names that current and older saves
 * leave behind.
 */
#include "vtd/SaveTemporary.h"

#include "common/FileErrorText.h"
#include "common/WholeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace vtd {
namespace {

const QString kMarker = QStringLiteral(".vek02-save-");

// Lower case and digits only: six 'X' in a row would be taken as a template
// by the QSaveFile that writes the temporary.
QString randomSuffix()
{
    // sizeof counts the closing NUL, hence the -1 below: 36 usable characters.
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)]);
    return suffix;
}

std::filesystem::path fsPath(const QString& path)
{
    // Goes through UTF-16, so names outside ASCII reach std::filesystem without a narrow-encoding
    // conversion.
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

QString replaceFileThroughSaveTemporary(const QString& path, const QByteArray& bytes)
{
    // Checked before anything is created, so a refused target gets no temporary beside it.
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty())
        return problem;
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable())
        return saveFailureText(path, bytes.size(), 0,
                               QStringLiteral("Existing file %1 is not writable").arg(path));
    // "/d/74565.vtd" gets "/d/.74565.vtd.vek02-save-ab12cd": the same folder, so the rename stays
    // within one filesystem.
    const QString temporary = target.absolutePath() + QLatin1String("/.") + target.fileName() + kMarker + randomSuffix();
    // QSaveFile writes and syncs the temporary whole before it has its name.
    if (const QString problem = writeWholeFile(temporary, bytes); !problem.isEmpty()) {
        QFile::remove(temporary);
        return problem;
    }
    // Copied before the rename, so the replaced file keeps its mode; a new file keeps the
    // temporary's default permissions.
    if (target.exists())
        QFile::setPermissions(temporary, target.permissions());
    std::error_code error;
    // std::filesystem::rename replaces an existing target; the error_code overload reports a
    // failure instead of throwing.
    std::filesystem::rename(fsPath(temporary), fsPath(path), error);
    if (!error)
        return QString();
    // On a failed rename the temporary is deleted, so nothing is left behind and the old file
    // stays as it was.
    QFile::remove(temporary);
    return saveFailureText(path, bytes.size(), error.value(), QString::fromStdString(error.message()));
}

std::optional<QString> dataFileOfSaveTemporary(const QString& fileName)
{
    // The optional second group matches the six characters that Qt's own temporary adds while the
    // save temporary is written.
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.vek02-save-[A-Za-z0-9]{6}(\\.[A-Za-z0-9]{6})?$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> dataFileOfOldSaveTemporary(const QString& fileName)
{
    // Matched without regard to case, so "74565.VTD.Ab12Cd" also matches; group 1 keeps the name
    // as written.
    static const QRegularExpression pattern(QStringLiteral("^(.+\\.vtd)\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace vtd
