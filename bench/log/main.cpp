// Appends 100,000 lines to the operation log shown in the log view and
// prints the cost of one line around line 1,000 and around line 100,000,
// and their ratio: near or below 1 means appending does not slow down as the
// log grows. Two runs: with one pass of the event loop after every line (the
// view repaints each time, as when lines arrive one reader reply at a time),
// and in bursts (a pass every 1,000 lines: the cost of appending itself).
#include "app/LogView.h"
#include "core/OperationLog.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int TotalLines = 100'000;
constexpr int Window = 1'000; // lines measured around each point
constexpr int EarlyFrom = 500;
constexpr int LateFrom = TotalLines - Window;

QString sampleLine(int i)
{
    return QStringLiteral("> %1 Sending: 0110%2FF")
        .arg(QDateTime::fromSecsSinceEpoch(1'700'000'000 + i).toString(Qt::ISODate))
        .arg(i, 6, 16, QLatin1Char('0'));
}

struct Figures {
    double earlyUs = 0;
    double lateUs = 0;
};

Figures run(int eventLoopEvery)
{
    OperationLog log;
    LogView view;
    view.resize(400, 600);
    view.show();
    view.attachLog(log);
    QCoreApplication::processEvents();

    Figures figures;
    QElapsedTimer clock;
    for (int i = 0; i < TotalLines; ++i) {
        if (i == EarlyFrom || i == LateFrom)
            clock.start();
        log.append(sampleLine(i));
        if ((i + 1) % eventLoopEvery == 0)
            QCoreApplication::processEvents();
        if (i == EarlyFrom + Window - 1)
            figures.earlyUs = double(clock.nsecsElapsed()) / 1000.0 / Window;
        if (i == LateFrom + Window - 1)
            figures.lateUs = double(clock.nsecsElapsed()) / 1000.0 / Window;
    }
    // The view shows the last lines at a later turn of the event loop.
    QElapsedTimer catchUp;
    catchUp.start();
    while (view.document()->blockCount() != TotalLines && catchUp.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (log.lineCount() != TotalLines || view.document()->blockCount() != TotalLines)
        std::printf("  (line count mismatch: %lld log, %d view)\n", static_cast<long long>(log.lineCount()),
                    view.document()->blockCount());
    return figures;
}

void print(const char* name, const Figures& f)
{
    std::printf("%s\n", name);
    std::printf("  around line 1,000     %9.2f us per line\n", f.earlyUs);
    std::printf("  around line 100,000   %9.2f us per line\n", f.lateUs);
    std::printf("  ratio late/early      %9.2f\n", f.lateUs / f.earlyUs);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // "bursts" or "each" runs only that part.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::printf("operation log + log view, %d lines\n", TotalLines);
    if (only.isEmpty() || only == QLatin1String("bursts"))
        print("bursts (event loop every 1,000 lines):", run(1'000));
    if (only.isEmpty() || only == QLatin1String("each"))
        print("event loop after every line:", run(1));
    return 0;
}
