#include "files/StaleSaveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr qint64 kStaleAfterSeconds = 60;
} // namespace

bool isSaveTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.vtd\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

QStringList removeStaleSaveFiles(const QString& folder, const QDateTime& now)
{
    QStringList removed;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral("*.vtd.??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!isSaveTemporaryName(entry.fileName()) || entry.isSymLink()
            || entry.lastModified().secsTo(now) <= kStaleAfterSeconds)
            continue;
        if (QFile::remove(entry.filePath()))
            removed << entry.fileName();
    }
    return removed;
}
