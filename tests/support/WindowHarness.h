#pragma once
// The main window as the widget and end-to-end tests drive it: a program
// folder in a temporary folder, a core over it with the virtual clock (or
// real timers, against the simulator) and scripted operator answers, and the
// main window over the core.
#include "app/MainWindow.h"
#include "common/QtStepTimer.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class WindowHarness {
public:
    enum class Timers { Virtual, Real };
    enum class Start { Now, Later };

    // With Start::Later the test fills the folder first and calls start().
    explicit WindowHarness(Start when = Start::Now, Timers timers = Timers::Virtual) : m_timers(timers)
    {
        if (when == Start::Now)
            start();
    }
    virtual ~WindowHarness() = default;

    // Makes the core and the window (not shown yet).
    void start()
    {
        TimerFactory& timers = m_timers == Timers::Virtual ? static_cast<TimerFactory&>(clock) : realTimers;
        m_core = std::make_unique<AppCore>(folder.path(), timers, questions);
        m_window = std::make_unique<MainWindow>(*m_core, questions);
    }
    // Shows the window and waits until it has loaded the folder.
    bool showAndLoad(int timeoutMs = 10'000)
    {
        window().show();
        return QTest::qWaitFor([&] { return !core().loadingInProgress(); }, timeoutMs);
    }

    AppCore& core() const { return *m_core; }
    MainWindow& window() const { return *m_window; }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QLabel* label(const char* name) const { return child<QLabel>(name); }

    QTemporaryDir folder;
    VirtualClock clock;
    QtTimerFactory realTimers;
    ScriptedQuestions questions;

private:
    template <class T>
    T* child(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }

    Timers m_timers;
    std::unique_ptr<AppCore> m_core;
    std::unique_ptr<MainWindow> m_window;
};
