/*
 * Tests the about dialog through its widget names: the title, the version and installation texts,
 * the "Changes" button that grows the window from 160 to 375 pixels to show the history, and a 25
 * ms timer that runs only while the window is open. The second test drives the 150 x 110 water
 * field directly. A mouse move over the picture drops a blob, and timer ticks called by hand let
 * the ripple die out until the picture is the plain one again.
 */
#include "about/AboutDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class AboutDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheVersionAndTogglesTheHistory()
    {
        AboutDialog about(QStringLiteral("3.0"), QStringLiteral("32bit"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.findChild<QLabel*>("ver")->text(), QStringLiteral("ver. 3.0\n32bit"));
        QCOMPARE(about.findChild<QLabel*>("Label1")->text(), QStringLiteral("2018"));
        auto* installation = about.findChild<QLabel*>("Installation");
        QCOMPARE(installation->text(), QStringLiteral("Self-update is on: a portable copy, its data beside the program."));
        // The installed case replaces the text, and the data folder becomes the label's tooltip.
        about.setInstallation(false, QStringLiteral("/home/op/.local/share/VEK02"));
        QCOMPARE(installation->text(), QStringLiteral("Self-update is off: an installed copy, its data in the user's "
                                                      "folder; new versions come from the package manager."));
        QCOMPARE(installation->toolTip(), QStringLiteral("/home/op/.local/share/VEK02"));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.height(), 160);
        QVERIFY(about.timer()->isActive());
        QCOMPARE(about.timer()->interval(), 25);
        auto* changes = about.findChild<QPushButton*>("BitBtn1");
        QCOMPARE(changes->text(), QStringLiteral("Changes"));
        // Whatever shows lies wholly inside the window: the history only when
        // the window is long enough for it.
        const auto cutChildren = [&about] {
            QStringList cut;
            // Only direct children are checked; a visible child whose geometry lies wholly inside
            // rect() counts as fitting.
            for (QWidget* child : about.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->isVisible() && !about.rect().contains(child->geometry()))
                    cut << child->objectName();
            return cut;
        };
        auto* history = about.findChild<QWidget*>("Memo1");
        QCOMPARE(cutChildren(), QStringList());
        QVERIFY(!history->isVisible());
        // Each click toggles the window: first long with the history shown, then back to short
        // with it hidden.
        changes->click();
        QCOMPARE(about.height(), 375);
        QVERIFY(history->isVisible());
        QCOMPARE(cutChildren(), QStringList());
        changes->click();
        QCOMPARE(about.height(), 160);
        QVERIFY(!history->isVisible());
        about.close();
        // Closing the dialog stops the animation timer.
        QVERIFY(!about.timer()->isActive());
    }

    void aMouseMoveDropsABlobAndTheRippleFades()
    {
        // The random source never drops on its own (0 is not 1 of 8).
        AboutDialog about(QStringLiteral("3.0"), QStringLiteral("64bit"), nullptr, [](int) { return 0; });
        QCOMPARE(about.water().width(), 150);
        QCOMPARE(about.water().height(), 110);
        auto* image2 = about.findChild<QLabel*>("Image2");
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), image2->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(image2, &move);
        // The blob reaches past the cell under the mouse: its neighbour (41,30) is raised to 100
        // as well.
        QCOMPARE(about.water().current(40, 30), 100);
        QCOMPARE(about.water().current(41, 30), 100);
        const QImage before = image2->pixmap().toImage();
        // The timer slot is called directly, so one frame runs without waiting 25 ms, and that
        // frame already changes the picture.
        about.Timer1Timer();
        QVERIFY(image2->pixmap().toImage() != before);
        for (int i = 0; i < 200; ++i)
            about.Timer1Timer();
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 150; ++x)
                QCOMPARE(about.water().current(x, y), 0);
        // Both images go to RGB32, so a difference in pixel format alone does not fail the check.
        QCOMPARE(image2->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 aboutPicture().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
