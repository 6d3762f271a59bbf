#pragma once
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QStringList>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

// An application core over a temporary program folder and the virtual clock.
class CoreFixture : public ::testing::Test {
protected:
    VirtualClock clock;
    ScriptedQuestions questions;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<AppCore> core;

    void SetUp() override { fresh(); }

    // A new core over a new, empty program folder (for table-driven cases).
    void fresh()
    {
        core.reset();
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        questions.clearAsked();
        core = std::make_unique<AppCore>(folder->path(), clock, questions);
    }

    QString programFolder() const { return folder->path(); }

    QString iniPath() const { return core->settingsFilePath(); }

    // Runs the event loop until `done` holds; the loading worker hands its
    // results over through it.
    static bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done()) {
            if (elapsed.hasExpired(timeoutMs))
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return true;
    }

    // The first showing of the main window, through the end of the loading it starts.
    void showAndLoad()
    {
        core->windowShown();
        ASSERT_TRUE(runEventsUntil([this] { return !core->loadingInProgress(); }));
    }

    // The log lines without those of the loading worker.
    QStringList logWithoutLoading() const
    {
        QStringList lines = core->log().lines();
        lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("> Loading")); });
        return lines;
    }

    void writeIni(const QByteArray& text)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray readIni() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A key of the written file, read by an independent INI reader.
    QVariant iniValue(const QString& key) const
    {
        return QSettings(iniPath(), QSettings::IniFormat).value(key);
    }
};
