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
};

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
