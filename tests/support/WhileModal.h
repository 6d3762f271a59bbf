#pragma once
// Looking at the modal window a call opens, from inside its event loop.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs `inspect` on the modal window that `open` shows, then closes it. A
// check failing inside leaves the window open; the guard closes it then.
template <typename Window>
void whileModal(const std::function<void()>& open, const std::function<void(Window*)>& inspect)
{
    bool seen = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    guard.start(10000);
    QTimer::singleShot(0, [&] {
        QWidget* modal = nullptr;
        QTRY_VERIFY((modal = QApplication::activeModalWidget()) != nullptr);
        auto* window = qobject_cast<Window*>(modal);
        QVERIFY2(window, qPrintable(modal->metaObject()->className()));
        QTest::qWait(200);
        inspect(window);
        seen = true;
        window->reject();
    });
    open();
    QVERIFY(seen);
}

// Saves the widget as a picture when VEK02_SCREENSHOT_DIR names a folder.
inline void keepScreenshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("VEK02_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
