/*
 * Lays out a throw-away program folder for the settings tests. Every path is relative to one
 * QTemporaryDir, and the settings file is always vek02.ini in its root.
 */
#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A throw-away program folder with helpers to lay out folders and files in it.
struct TempProgramFolder {
    // Removes itself and everything in it when the struct is destroyed.
    QTemporaryDir dir;

    QString path() const { return dir.path(); }
    QString file(const QString& relative) const { return dir.filePath(relative); }
    QString iniPath() const { return file(QStringLiteral("vek02.ini")); }

    // mkpath also creates every missing parent folder, so "A/B/C" needs only one call.
    void makeFolder(const QString& relative) const { QDir(path()).mkpath(relative); }
    void writeFile(const QString& relative, const QByteArray& bytes) const
    {
        QFile f(file(relative));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray readFile(const QString& relative) const
    {
        QFile f(file(relative));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QByteArray readIni() const { return readFile(QStringLiteral("vek02.ini")); }
    void writeIni(const QByteArray& bytes) const { writeFile(QStringLiteral("vek02.ini"), bytes); }
};
