#pragma once
#include <QObject>
#include <QStringList>

class AppCore;
class MainWindowStatusBar;
class MainWindow;

// The update check of the main window: gives the core the check ("New
// version" and the check at the end of the first loading), with the password
// read from the system's secret store, and shows its progress in the bar.
// A check the operator started from the menu ends with what it found in the
// status bar.
class MainWindowUpdate : public QObject {
public:
    MainWindowUpdate(AppCore& core, MainWindow& window);
    ~MainWindowUpdate() override;

    void checkForNewVersion();

private:
    AppCore& m_core;
    MainWindowStatusBar& m_statusBar;
    bool m_fromMenu = false;
    QStringList m_lines; // the log lines of the check from the menu
};
