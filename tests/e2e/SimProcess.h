#pragma once
// vek02-sim on a pseudo-terminal, started with reader memory from a state file.
#include "support/PseudoTerminals.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The bytes of the file at `path`; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString buildProgram(const char* name)
{
    return qEnvironmentVariable("VEK02_BUILD_DIR", QStringLiteral(VEK02_DEFAULT_BUILD_DIR)) +
           QStringLiteral("/bin/") + QString::fromLatin1(name);
}

// Reader memory for the simulator's state file.
class SimState {
public:
    void reader(quint32 serial, int slotCount, const QString& version)
    {
        m_text += QStringLiteral("[reader %1]\nslots = %2\nversion = %3\n").arg(serial).arg(slotCount).arg(version);
    }
    // A card slot of the reader added last: function code, FF FF, card number, FF FF.
    void card(int id, quint8 function, quint32 number)
    {
        const int address = 0x100 + 8 * (id - 1);
        m_text += QStringLiteral("%1: %2 FF FF %3 FF FF\n")
                      .arg(address, 4, 16, QLatin1Char('0'))
                      .arg(uint(function), 2, 16, QLatin1Char('0'))
                      .arg(uint(number), 6, 16, QLatin1Char('0'))
                      .toUpper();
    }
    // The parameter block of the reader added last, as 32 bytes in hexadecimal.
    void params(const QString& hex) { m_text += QStringLiteral("0000: ") + hex + QLatin1Char('\n'); }
    QString text() const { return m_text; }

private:
    QString m_text;
};

class SimProcess {
public:
    // Starts vek02-sim; `device()` is empty when it did not come up.
    SimProcess(const QStringList& args, const SimState& state = {})
    {
        QStringList all = args;
        if (!state.text().isEmpty()) {
            QFile file(m_dir.filePath(QStringLiteral("state.txt")));
            if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(state.text().toLatin1()) < 0)
                return;
            file.close();
            all << QStringLiteral("--state") << file.fileName();
        }
        m_process.start(buildProgram("vek02-sim"), all);
        if (!m_process.waitForStarted(5000))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        const QString first = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        if (first.startsWith(QStringLiteral("/dev/")))
            m_device = first;
    }
    ~SimProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    QString device() const { return m_device; }
    // The state file the simulator saves after every write; empty when it
    // was started without one.
    QString statePath() const
    {
        const QString path = m_dir.filePath(QStringLiteral("state.txt"));
        return QFile::exists(path) ? path : QString();
    }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_device;
};

// In a Qt Test function: skips when the machine has no pseudo-terminals and
// fails when the simulator did not come up although it has.
#define QVERIFY_SIM_UP(sim)                                                                       \
    do {                                                                                         \
        if ((sim).device().isEmpty()) {                                                          \
            if (!pseudoTerminalsAvailable())                                                     \
                QSKIP("no pseudo-terminal could be opened (posix_openpt failed)");               \
            QFAIL(qPrintable("vek02-sim did not come up on a pseudo-terminal: " + (sim).errors())); \
        }                                                                                        \
    } while (false)
