// "Export As...", "Import As..." and "Add data..." of the group "VEK card
// table": the core does the work; the window adds how a file is shown.
#include "app/TForm1.h"

#include "core/AppCore.h"
#include "files/CardExchange.h"

#include <QDesktopServices>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QUrl>

namespace {
// Shows a file without waiting: on Windows in "notepad++.exe" when it can be
// started, else (and elsewhere) with the desktop's application for its type.
class DesktopFileViewer : public FileViewer {
public:
    void OpenInEditor(const QString& path) override
    {
        if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows
            && QProcess::startDetached(QStringLiteral("notepad++.exe"), {path}))
            return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

CardExchange& windowExchange(AppCore& core)
{
    static DesktopFileViewer viewer;
    CardExchange& exchange = core.exchange();
    exchange.setFileViewer(&viewer);
    return exchange;
}
} // namespace

void TForm1::btnSaveAsClick() { windowExchange(m_core).exportCardsAs(); }

void TForm1::btnImportAsClick() { windowExchange(m_core).importCardsAs(); }

void TForm1::btnSmplAppendClick() { windowExchange(m_core).appendCardsFromChosenFile(); }

