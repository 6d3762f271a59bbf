/*
 * Turns an error into a report file and brings it back at the next start. format builds the report
 * text from a Content, and writePending stores it under one fixed name in the program folder.
 * takePending reads that file and moves it to a timestamped name, so the same report does not come
 * back at a later start. mailDraft packs a possibly shortened copy of the report, with the kept
 * file's path, into a mailto address.
 */
#include "core/BugReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrlQuery>

namespace BugReport {
namespace {
const QString PendingName = QStringLiteral("vek02-bugreport.txt");
// Reports longer than this many characters are cut in the mail body; the full text stays in the
// file.
constexpr qsizetype MaxReportInMail = 1500;
} // namespace

QString format(const Content& content)
{
    QString text = QStringLiteral("VEK02 bug report\n%1\nTime: %2\nError: %3\n\nLast log lines:\n")
                       .arg(content.header, content.time, content.what);
    for (const QString& line : content.lastLines)
        text += line + QLatin1Char('\n');
    text += QStringLiteral("\nBacktrace:\n");
    for (const QString& frame : content.backtrace)
        text += frame + QLatin1Char('\n');
    return text;
}

QString pendingPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(PendingName);
}

bool writePending(const QString& programFolder, const QString& text)
{
    QSaveFile file(pendingPath(programFolder));
    // QSaveFile writes to a temporary file, and commit replaces the pending file only when every
    // write succeeded, so a failed write leaves no half-written report.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

std::optional<Shown> takePending(const QString& programFolder)
{
    QFile file(pendingPath(programFolder));
    // No pending file, or one that cannot be opened: there is nothing to show.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Shown shown{QString::fromUtf8(file.readAll()), file.fileName()};
    file.close();

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString kept = QDir(programFolder).filePath(QStringLiteral("vek02-bugreport-%1.txt").arg(stamp));
    // When the timestamped name is already taken, for example by two reports in the same second,
    // the suffix -2, then -3 and so on is tried until a free name is found.
    for (int n = 2; QFile::exists(kept); ++n)
        kept = QDir(programFolder).filePath(QStringLiteral("vek02-bugreport-%1-%2.txt").arg(stamp).arg(n));
    if (QFile::rename(shown.path, kept))
        shown.path = kept;
    else
        QFile::remove(shown.path); // shown once only, even where it cannot be kept
    return shown;
}

QUrl mailDraft(const QString& subject, const QString& body, const Shown& report)
{
    QString text = report.text;
    // For example, a 2000-character report keeps its first 1500 characters, followed by the [...]
    // marker.
    if (text.size() > MaxReportInMail)
        text = text.left(MaxReportInMail) + QStringLiteral("\n[...]\n");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    query.addQueryItem(QStringLiteral("body"),
                       body + QStringLiteral("\n\n") + text + QStringLiteral("\nReport file: ") +
                           QDir::toNativeSeparators(report.path));
    QUrl url(QStringLiteral("mailto:"));
    url.setQuery(query);
    return url;
}

} // namespace BugReport
