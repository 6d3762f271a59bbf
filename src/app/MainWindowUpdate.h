#pragma once
#include <QObject>

class AppCore;
class TForm1;

// The update check of the main window: gives the core the check ("New
// version" and the check at the end of the first loading), with the password
// read from the system's secret store, and shows its progress in the bar.
class MainWindowUpdate : public QObject {
public:
    MainWindowUpdate(AppCore& core, TForm1& window);
    ~MainWindowUpdate() override;

    void Checkfornewversion1Click();

private:
    AppCore& m_core;
};
