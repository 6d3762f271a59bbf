#pragma once
#include <QObject>
#include <memory>

class AppCore;
class SecretStore;
class TForm1;
class UpdateCheck;

// The update check of the main window: "New version" and the check at the
// end of the first loading, with the progress bar, the password read from the
// system's secret store.
class MainWindowUpdate : public QObject {
public:
    MainWindowUpdate(AppCore& core, TForm1& window);
    ~MainWindowUpdate() override;

    void Checkfornewversion1Click();

private:
    AppCore& m_core;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<UpdateCheck> m_check;
};
