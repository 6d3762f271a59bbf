#pragma once
// Acting on a modal dialog from inside its event loop without hanging the
// test when a check fails there: a failed QVERIFY returns from the action and
// would leave the dialog open, so a guard timer closes it after a while. The
// waits are generous because a loaded machine (tests run several at a time)
// can take seconds to show a dialog; a passing test does not wait them out.
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs `act` once `dialog` is shown modally (after the call that opens it).
inline void whenShown(QDialog* dialog, std::function<void()> act, int guardMs = 20000)
{
    auto* guard = new QTimer(dialog);
    guard->setSingleShot(true);
    QObject::connect(guard, &QTimer::timeout, dialog, [dialog] {
        if (dialog->isVisible())
            dialog->reject();
    });
    guard->start(guardMs);
    QTimer::singleShot(0, dialog, [dialog, act = std::move(act), guard] {
        QVERIFY(QTest::qWaitFor([&] { return dialog->isVisible(); }, 10000));
        act();
        // A check that failed inside `act` leaves the guard to close the dialog.
        if (!QTest::currentTestFailed())
            delete guard;
    });
}
