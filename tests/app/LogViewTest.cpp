#include "app/LogView.h"
#include "core/OperationLog.h"
#include "support/QtTestRegistry.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

class LogViewTest : public QObject {
    Q_OBJECT
private slots:
    void showsEarlierAndLaterLinesAndFollowsTheNewest();
    void operatorMayTypeAndTheLogStillGrowsAtTheEnd();
    void aLongLineWrapsAndIsReadWhole();
    void aRunOfEmptySlotsShowsAsOneLineThatGrows();
};

// An HLM:BUS read (card lines only) and an M:BUS read (a function line after
// each card line): slots 1 and 2 hold cards, 3 to 2000 are empty, then the
// error line that must not be buried.
void LogViewTest::aRunOfEmptySlotsShowsAsOneLineThatGrows()
{
    // Shown in batches that end anywhere in a slot's lines, as the flush timer falls.
    for (bool mbus : {false, true}) {
        OperationLog log;
        LogView view;
        view.attachLog(log);
        QStringList lines;
        for (int slot = 1; slot <= 2000; ++slot) {
            const QString card = slot <= 2 ? QString::number(1000 + slot) : QString();
            if (!mbus)
                lines << QStringLiteral("> EEPROM Location: %1").arg(0x8400 + 8 * slot, 0, 16);
            lines << QStringLiteral("> Received CardID(%1): %2").arg(slot).arg(card);
            if (mbus)
                lines << QStringLiteral("> Received function for Card(%1): %2").arg(slot).arg(slot == 2 ? "" : card.isEmpty() ? "" : "41");
            if (slot % 7 == 0) {
                for (const QString& line : lines)
                    log.append(line);
                lines.clear();
                view.showQueuedLines();
            }
            // Shown part by part: the run's line grows in place.
            if (slot == 700) {
                for (const QString& line : lines)
                    log.append(line);
                lines.clear();
                view.showQueuedLines();
                QCOMPARE(view.document()->lastBlock().text(), QStringLiteral("> Received CardID(3-700): empty, 698 slots"));
            }
        }
        lines << QStringLiteral("> ERROR: Card reading stopped, 2000 of 2000 slots read!");
        for (const QString& line : lines)
            log.append(line);
        view.showQueuedLines();
        QStringList expected;
        for (int slot : {1, 2, 3}) {
            if (!mbus)
                expected << QStringLiteral("> EEPROM Location: %1").arg(0x8400 + 8 * slot, 0, 16);
            if (slot == 3)
                break;
            expected << QStringLiteral("> Received CardID(%1): %2").arg(slot).arg(1000 + slot);
            // A card without a function is shown as it is.
            if (mbus)
                expected << QStringLiteral("> Received function for Card(%1): %2").arg(slot).arg(slot == 1 ? "41" : "");
        }
        expected << "> Received CardID(3-2000): empty, 1998 slots"
                 << "> ERROR: Card reading stopped, 2000 of 2000 slots read!";
        QCOMPARE(view.toPlainText().split('\n'), expected);
        QCOMPARE(log.lines().size(), 4001); // the log keeps every line
    }
}

void LogViewTest::showsEarlierAndLaterLinesAndFollowsTheNewest()
{
    OperationLog log;
    log.append("> first");
    LogView view;
    view.resize(300, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    view.attachLog(log);
    for (int i = 0; i < 200; ++i)
        log.append(QStringLiteral("> line %1").arg(i));
    QTRY_COMPARE(view.document()->blockCount(), 201);

    QCOMPARE(view.objectName(), QStringLiteral("Memo1"));
    QCOMPARE(view.document()->firstBlock().text(), QStringLiteral("> first"));
    QCOMPARE(view.document()->lastBlock().text(), QStringLiteral("> line 199"));
    QScrollBar* bar = view.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    // Scrolled up by the operator, the next line brings the view back down.
    bar->setValue(0);
    log.append("> newest");
    QTRY_COMPARE(view.document()->lastBlock().text(), QStringLiteral("> newest"));
    QCOMPARE(bar->value(), bar->maximum());
}

void LogViewTest::operatorMayTypeAndTheLogStillGrowsAtTheEnd()
{
    OperationLog log;
    LogView view;
    view.attachLog(log);
    log.append("> one");
    QVERIFY(!view.isReadOnly());
    QVERIFY(!view.isUndoRedoEnabled());

    QTRY_COMPARE(view.toPlainText(), QStringLiteral("> one"));
    view.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&view, "note ");
    log.append("> two");

    QTRY_COMPARE(view.toPlainText(), QStringLiteral("note > one\n> two"));
    QCOMPARE(log.lines(), QStringList({"> one", "> two"})); // typing never reaches the log
}

void LogViewTest::aLongLineWrapsAndIsReadWhole()
{
    OperationLog log;
    LogView view;
    view.resize(250, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.attachLog(log);
    const QString path = QStringLiteral("/home/operator/doors/building-a/vek02/74565/74565_2026-12-14.vtd");
    log.append(QStringLiteral("> Saved read cards to ") + path);
    log.append(QStringLiteral("> short"));
    QTRY_COMPARE(view.document()->blockCount(), 2);
    // No side scrolling: the long line takes several rows of the box, the
    // path broken where it must be, and the text stays as logged.
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    const QTextBlock first = view.document()->firstBlock();
    QVERIFY(first.layout()->lineCount() >= 2);
    QCOMPARE(first.next().layout()->lineCount(), 1);
    QCOMPARE(first.text(), QStringLiteral("> Saved read cards to ") + path);
}

VEK02_QTEST(LogViewTest)
#include "LogViewTest.moc"
