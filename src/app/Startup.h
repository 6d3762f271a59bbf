#pragma once
#include "core/HandOver.h"

#include <QString>
#include <memory>
#include <optional>

class AppCore;
class OperatorQuestions;
class MainWindow;
class SettingsDialog;

// The start of the process, before and around the event loop.
namespace Startup {

// The running executable's path, found without an application object
// (the hand-over must not create one).
QString runningExecutablePath(const char* argv0);

// A downloaded copy (file name beginning with "_") hands over to the
// installed executable `exeFileName` beside it and ends: returns the exit
// code, always 0, as the copy ends silently either way. nullopt: start normally.
std::optional<int> handOverIfDownloadedCopy(const QString& executablePath, const QString& exeFileName,
                                            const HandOver::StartProgram& start = HandOver::startDetached,
                                            const HandOver::Options& options = {});

struct ProgramFolder {
    QString path;
    bool selfUpdateAllowed = true;
};
// The name of the desktop entry an installation puts in share/applications.
inline constexpr char kDesktopFileName[] = "org.vek02.vek02";
// The executable's folder when the program may write there (a portable copy);
// else, or when the executable is the bin/ of an installation (its desktop
// entry in ../share/applications: a package or `cmake --install`, even when
// run by root), the user's application data folder, and no self-update.
ProgramFolder chooseProgramFolder(const QString& executableFolder, const QString& appDataFolder);
// True when a file can be created in `folder` (permissions alone do not tell,
// e.g. on read-only mounts).
bool isWritableFolder(const QString& folder);

// The program's windows, created in their order, each fully before the next,
// and alive until the end: the main window, then the Settings dialog.
class Windows {
public:
    Windows(AppCore& core, OperatorQuestions& questions);
    ~Windows();
    MainWindow& main() { return *m_form1; }
    SettingsDialog& settings();

private:
    std::unique_ptr<MainWindow> m_form1;
};

} // namespace Startup
