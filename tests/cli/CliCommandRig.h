#pragma once
// The standard commands of vek02-cli run in-process over a temporary folder,
// with what they wrote to standard output and standard error.
#include "CliRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct CliCommandRig {
    int run(const QStringList& args)
    {
        const CliRun done = runCli(args);
        output = done.out;
        errors = done.err;
        return done.exit;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QByteArray fileBytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    QString output, errors;
};
