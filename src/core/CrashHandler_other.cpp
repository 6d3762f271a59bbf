// Platforms without POSIX signals and execinfo: exceptions reaching
// std::terminate and fatal signals as far as the C library reports them,
// written with the standard library; no backtrace.
#include "core/CrashHandler.h"

#include "core/BugReport.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace CrashHandler {
namespace {

// The number of newest log lines kept for a report; recordLine drops the oldest beyond it.
constexpr int KeptLines = 20;
QString g_reportPath;
QString g_header;
QStringList g_lines;
// Byte copies of the path and header are made at install, so the signal handler only reads
// ready-made C strings.
std::string g_reportPathBytes;
std::string g_headerBytes;
// Shared by both handlers and markReportWritten, so the first report written is not replaced by a
// later one.
volatile std::sig_atomic_t g_reportWritten = 0;

void onFatalSignal(int sig)
{
    if (!g_reportWritten) {
        g_reportWritten = 1;
        if (std::FILE* file = std::fopen(g_reportPathBytes.c_str(), "wb")) {
            std::fprintf(file, "VEK02 bug report\n%s\nError: Signal %d\n", g_headerBytes.c_str(), sig);
            std::fclose(file);
        }
    }
    // Restores the default action and raises the signal again, so the process ends as the signal
    // would have ended it.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

[[noreturn]] void onTerminate()
{
    if (!g_reportWritten) {
        // Stays the fallback text when the current exception is not a std::exception or there is
        // none.
        QString what = QStringLiteral("Unhandled exception of unknown type");
        try {
            if (std::current_exception())
                std::rethrow_exception(std::current_exception());
        } catch (const std::exception& e) {
            what = QStringLiteral("Unhandled exception: ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
        // Writes through QSaveFile, so the report file is replaced only when commit succeeds.
        QSaveFile file(g_reportPath);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(BugReport::format({g_header, QDateTime::currentDateTime().toString(Qt::ISODate),
                                          what, g_lines, {}})
                           .toUtf8());
            // The flag is set only after a successful commit.
            if (file.commit())
                g_reportWritten = 1;
        }
    }
    // The abort that follows raises SIGABRT; by then the flag keeps the signal handler from
    // overwriting the report.
    std::abort();
}

} // namespace

void install(const QString& reportPath, const QString& header)
{
    g_reportPath = reportPath;
    g_header = header;
    g_reportPathBytes = QFile::encodeName(reportPath).toStdString();
    g_headerBytes = header.toStdString();
    g_reportWritten = 0;
    // Four signals are registered with std::signal here.
    for (const int sig : std::array{SIGSEGV, SIGABRT, SIGFPE, SIGILL})
        std::signal(sig, onFatalSignal);
    std::set_terminate(onTerminate);
}

void recordLine(const QString& line)
{
    g_lines.append(line);
    // Example: the 21st line pushes out the first, so at most 20 are kept.
    if (g_lines.size() > KeptLines)
        g_lines.removeFirst();
}

QStringList recordedLines()
{
    return g_lines;
}

QStringList backtrace()
{
    return {};
}

void markReportWritten()
{
    g_reportWritten = 1;
}

} // namespace CrashHandler
