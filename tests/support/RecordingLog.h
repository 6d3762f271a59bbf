#pragma once
// An operation log that keeps its lines for the test to look at.
#include "common/LogSink.h"

#include <QString>
#include <QStringList>

struct RecordingLog : LogSink {
    QStringList lines;

    void appendLine(const QString& line) override;
    // How often `line` was logged, whole.
    int count(const QString& line) const;
    bool has(const QString& line) const;
};
