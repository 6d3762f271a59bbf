#pragma once
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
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
