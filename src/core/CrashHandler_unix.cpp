/*
 * Writes a bug report when the process dies from a fatal signal or from an exception that reaches
 * std::terminate, on systems with POSIX signals and execinfo. install copies the report path and
 * header into fixed character buffers, loads the unwinder in advance, sets up an alternate signal
 * stack, and registers one handler for five signals along with a terminate handler. recordLine
 * fills a 20-slot ring of byte buffers, which both the signal path and recordedLines read back
 * oldest first. The signal path writes through raw file descriptors, with hand-made number and
 * date formatting. The terminate path uses Qt and BugReport::format. A shared flag keeps the first
 * report from being overwritten.
 */
#include "core/CrashHandler.h"

#include "core/BugReport.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace CrashHandler {
namespace {

constexpr int KeptLines = 20;
// Each kept line is cut to this many bytes.
constexpr size_t LineBytes = 240;
constexpr int MaxFrames = 64;
constexpr std::array FatalSignals{SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

// Everything the signal handler reads is prepared here beforehand.
char g_reportPath[4096];
char g_header[512];
// Ring of kept lines: line number i sits in slot i % KeptLines, and g_lineLength holds its byte
// count because the slots carry no terminator.
char g_lines[KeptLines][LineBytes];
size_t g_lineLength[KeptLines];
// Counts every line ever recorded. The slot to use and the first line still kept both come from
// this count.
std::atomic<unsigned> g_linesWritten{0};
volatile sig_atomic_t g_reportWritten = 0;
// Memory for the alternate signal stack, so a handler can still run after the normal stack has
// overflowed.
alignas(16) char g_altStack[64 * 1024];
QString g_reportPathText;
QString g_headerText;

void copyText(char* target, size_t capacity, const QByteArray& text)
{
    // Copies at most capacity - 1 bytes and always adds a terminating zero.
    const size_t n = std::min(capacity - 1, size_t(text.size()));
    std::memcpy(target, text.constData(), n);
    target[n] = '\0';
}

void put(int fd, const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        // Writes in a loop because write may take only part of the text; an error or zero-byte
        // result ends the output quietly.
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= size_t(n);
    }
}

void putNumber(int fd, long long value, int width = 0)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Takes the magnitude in unsigned arithmetic, so the most negative value does not overflow
    // when negated.
    unsigned long long v = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 20);
    // Digits are collected least significant first, so the padding zeros land in front after the
    // reversal. Example: value 7, width 2 gives "07".
    while (n < width && n < 20)
        digits[n++] = '0';
    if (negative)
        digits[n++] = '-';
    char text[24];
    for (int i = 0; i < n; ++i)
        text[i] = digits[n - 1 - i];
    text[n] = '\0';
    put(fd, text);
}

// UTC date and time from the epoch by arithmetic only (days to civil date).
void putUtcTime(int fd, time_t now)
{
    // A 32-bit or 64-bit time_t is split into whole days and the seconds of that day, with no
    // library calls.
    long long days = now / 86400;
    long long secs = now % 86400;
    // Shifts the day count to start from 1 March of year 0, so that a leap day falls at the end of
    // each computed year; era counts 400-year cycles of 146097 days. Example: now = 0 gives days
    // 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, day 1, month 1 and year 1970.
    days += 719468;
    const long long era = days / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    putNumber(fd, year, 4);
    put(fd, "-");
    putNumber(fd, month, 2);
    put(fd, "-");
    putNumber(fd, day, 2);
    put(fd, " ");
    putNumber(fd, secs / 3600, 2);
    put(fd, ":");
    putNumber(fd, secs / 60 % 60, 2);
    put(fd, ":");
    putNumber(fd, secs % 60, 2);
    put(fd, " UTC");
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    }
    return "fatal signal";
}

void writeSignalReport(int sig)
{
    const int fd = ::open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    put(fd, "VEK02 bug report\n");
    put(fd, g_header);
    put(fd, "\nTime: ");
    putUtcTime(fd, ::time(nullptr));
    put(fd, "\nError: Signal ");
    put(fd, signalName(sig));
    put(fd, "\n\nLast log lines:\n");
    // Uses the same window as recordedLines. Example: 25 lines written gives first = 5, which
    // reads slots 5 to 19 and then 0 to 4.
    const unsigned written = g_linesWritten.load(std::memory_order_relaxed);
    const unsigned first = written > KeptLines ? written - KeptLines : 0;
    for (unsigned i = first; i < written; ++i) {
        const unsigned slot = i % KeptLines;
        if (::write(fd, g_lines[slot], g_lineLength[slot]) < 0)
            break;
        put(fd, "\n");
    }
    put(fd, "\nBacktrace:\n");
    void* frames[MaxFrames];
    // backtrace_symbols_fd writes straight to the descriptor, so no symbol strings are allocated
    // inside the handler.
    const int count = ::backtrace(frames, MaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void onFatalSignal(int sig)
{
    if (!g_reportWritten) {
        g_reportWritten = 1;
        writeSignalReport(sig);
    }
    // The handler was reset on entry: end the way the signal would have.
    ::raise(sig);
}

QString describeCurrentException()
{
    const std::exception_ptr current = std::current_exception();
    // std::terminate can be reached without an active exception, for example by a direct call;
    // that case gets its own text.
    if (!current)
        return QStringLiteral("std::terminate called without an exception");
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return QStringLiteral("Unhandled exception: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unhandled exception of unknown type");
    }
}

[[noreturn]] void onTerminate()
{
    // After a signal report or a committed report, a second terminate or a later abort leaves the
    // file alone.
    if (!g_reportWritten) {
        const BugReport::Content content{
            g_headerText, QDateTime::currentDateTime().toString(Qt::ISODate), describeCurrentException(),
            recordedLines(), backtrace()};
        QSaveFile file(g_reportPathText);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(BugReport::format(content).toUtf8());
            if (file.commit())
                markReportWritten();
        }
    }
    std::abort();
}

} // namespace

void install(const QString& reportPath, const QString& header)
{
    g_reportPathText = reportPath;
    g_headerText = header;
    copyText(g_reportPath, sizeof g_reportPath, QFile::encodeName(reportPath));
    copyText(g_header, sizeof g_header, header.toUtf8());
    g_reportWritten = 0;

    // The first call may load the unwinder; do it now, not inside a handler.
    void* frame[1];
    ::backtrace(frame, 1);

    // A stack overflow can still be reported on a stack of its own.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK runs the handler on the alternate stack. SA_RESETHAND and SA_NODEFER give the
    // re-raise in onFatalSignal its default effect.
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (const int sig : FatalSignals)
        ::sigaction(sig, &action, nullptr);
    std::set_terminate(onTerminate);
}

void recordLine(const QString& line)
{
    // A new line takes the slot of the oldest one once 20 have been written.
    const unsigned index = g_linesWritten.load(std::memory_order_relaxed);
    const unsigned slot = index % KeptLines;
    const QByteArray bytes = line.toUtf8();
    g_lineLength[slot] = std::min(LineBytes, size_t(bytes.size()));
    std::memcpy(g_lines[slot], bytes.constData(), g_lineLength[slot]);
    // The release store publishes the slot contents before the new count, and recordedLines reads
    // the count with acquire.
    g_linesWritten.store(index + 1, std::memory_order_release);
}

QStringList recordedLines()
{
    QStringList lines;
    const unsigned written = g_linesWritten.load(std::memory_order_acquire);
    for (unsigned i = written > KeptLines ? written - KeptLines : 0; i < written; ++i)
        lines << QString::fromUtf8(g_lines[i % KeptLines], qsizetype(g_lineLength[i % KeptLines]));
    return lines;
}

QStringList backtrace()
{
    void* frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    QStringList lines;
    // backtrace_symbols returns one malloc'd block holding all the strings, so a single free
    // releases it; on null, the list stays empty.
    if (char** symbols = ::backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i)
            lines << QString::fromLocal8Bit(symbols[i]);
        std::free(symbols);
    }
    return lines;
}

void markReportWritten()
{
    g_reportWritten = 1;
}

} // namespace CrashHandler
