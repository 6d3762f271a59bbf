// Where the groups stand at the window's design, smallest and largest sizes:
// nothing overlaps, nothing leaves the client area, and at the design size
// every caption fits its button. With VEK02_SCREENSHOT_DIR set, each size is
// also saved as a picture for a look by eye.
#include "support/WindowHarness.h"

#include "app/LogView.h"
#include "app/MainWindow.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"
#include "support/QtTestRegistry.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Harness = WindowHarness;
} // namespace

class MainWindowGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void groupsAndLogDoNotOverlap_data();
    void groupsAndLogDoNotOverlap();
};

void MainWindowGeometryTest::groupsAndLogDoNotOverlap_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("captionsFit");
    QTest::newRow("design") << QSize(1110, 600) << true;
    QTest::newRow("smallest") << QSize(830, 550) << false;
    QTest::newRow("widest") << QSize(1136, 800) << true;
}

void MainWindowGeometryTest::groupsAndLogDoNotOverlap()
{
    QFETCH(QSize, size);
    QFETCH(bool, captionsFit);
    Harness h;
    h.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window()));
    h.window().showNormal();
    h.window().resize(size);
    QTRY_COMPARE(h.window().size(), size);

    const QString folder = qEnvironmentVariable("VEK02_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(h.window().grab().save(folder + QStringLiteral("/tform1-%1.png").arg(QTest::currentDataTag())));

    QWidget* client = h.window().centralWidget();
    QList<QWidget*> blocks;
    for (const char* name : {"GroupBox3", "GroupBox8", "GroupBox1", "GroupBox4", "GroupBox2", "GroupBox7"})
        blocks << h.window().findChild<QGroupBox*>(name);
    blocks << h.window().logView();
    for (int i = 0; i < blocks.size(); ++i) {
        QVERIFY2(client->rect().contains(blocks[i]->geometry()), qPrintable(blocks[i]->objectName()));
        for (int j = i + 1; j < blocks.size(); ++j)
            QVERIFY2(!blocks[i]->geometry().intersects(blocks[j]->geometry()),
                     qPrintable(blocks[i]->objectName() + " / " + blocks[j]->objectName()));
    }

    // The operation groups keep their content whole at every size.
    for (const char* name : {"GroupBox1", "GroupBox4", "GroupBox2"}) {
        auto* box = h.window().findChild<QGroupBox*>(name);
        QVERIFY2(box->height() >= box->minimumSizeHint().height(), name);
        QVERIFY2(box->width() >= box->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(name).arg(box->width()).arg(box->minimumSizeHint().width())));
    }
    if (captionsFit) {
        for (QPushButton* b : h.window().findChildren<QPushButton*>()) {
            // The small "+" buttons are narrow on purpose.
            if (b->minimumWidth() != b->maximumWidth())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
            const QRect inGroup(b->mapTo(b->parentWidget(), QPoint()), b->size());
            QVERIFY2(b->parentWidget()->rect().contains(inGroup), qPrintable(b->objectName()));
        }
    }
}

VEK02_QTEST(MainWindowGeometryTest)
#include "MainWindowGeometryTest.moc"
