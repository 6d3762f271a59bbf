#pragma once
#include "files/CardExchange.h"

#include <QObject>
#include <functional>

class MainWindowStatusBar;

// Shows an exported file without waiting: on Windows in "notepad++.exe" when
// it can be started, else (and elsewhere) with the desktop's application for
// its type. When nothing could open it, the status bar says so and where the
// file is.
class MainWindowFileViewer : public QObject, public FileViewer {
    Q_OBJECT
public:
    using Open = std::function<bool(const QString& path)>;

    // `open` starts a program on the file; the desktop's by default.
    MainWindowFileViewer(MainWindowStatusBar& statusBar, QObject* parent, Open open = {});

    void openInEditor(const QString& path) override;

    static bool openOnDesktop(const QString& path);

private:
    MainWindowStatusBar& m_statusBar;
    Open m_open;
};
