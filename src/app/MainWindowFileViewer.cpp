/*
 * Opens files for viewing through a replaceable opener. When the opener reports failure, a passing
 * status-bar notice gives the file's path with native separators.
 */
#include "app/MainWindowFileViewer.h"

#include "app/MainWindowStatusBar.h"

#include <QDesktopServices>
#include <QDir>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QUrl>

MainWindowFileViewer::MainWindowFileViewer(MainWindowStatusBar& statusBar, QObject* parent, Open open)
    : QObject(parent), m_statusBar(statusBar), m_open(open ? std::move(open) : Open(&openOnDesktop))
{
}

bool MainWindowFileViewer::openOnDesktop(const QString& path)
{
    // If the program cannot be started, startDetached returns false and the desktop handler is
    // tried instead.
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows
        && QProcess::startDetached(QStringLiteral("notepad++.exe"), {path}))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindowFileViewer::openInEditor(const QString& path)
{
    if (!m_open(path))
        m_statusBar.showPassingNotice(QStringLiteral("No program opened the file; it is saved as %1")
                                          .arg(QDir::toNativeSeparators(path)));
}
