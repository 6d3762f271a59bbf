// An exported file that no program could open: the status bar says so.
#include "app/MainWindowFileViewer.h"
#include "app/MainWindowStatusBar.h"
#include "support/QtTestRegistry.h"

#include <QDir>
#include <QTest>

class MainWindowFileViewerTest : public QObject {
    Q_OBJECT
private slots:
    void aFileNothingOpensIsNamedInTheStatusBar();
};

void MainWindowFileViewerTest::aFileNothingOpensIsNamedInTheStatusBar()
{
    MainWindowStatusBar bar;
    QStringList opened;
    bool opens = true;
    // The callback stands in for opening the file: it records each path and returns whether a
    // program opened it.
    MainWindowFileViewer viewer(bar, nullptr, [&](const QString& path) {
        opened << path;
        return opens;
    });
    const QString path = QStringLiteral("/tmp/doors/74565.csv");
    viewer.openInEditor(path);
    QCOMPARE(opened, QStringList({path}));
    // When a program opens the file, the status bar shows no notice.
    QCOMPARE(bar.notice(), QString());

    opens = false;
    viewer.openInEditor(path);
    // On failure, the notice names the file with the platform's separators.
    QCOMPARE(bar.notice(),
             QStringLiteral("No program opened the file; it is saved as ") + QDir::toNativeSeparators(path));
}

VEK02_QTEST(MainWindowFileViewerTest)
#include "MainWindowFileViewerTest.moc"
