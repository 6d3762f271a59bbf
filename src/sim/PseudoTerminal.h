#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// The master side of a raw pseudo-terminal. The master stays open for the
// whole run while programs open, close and reopen the slave device: while no
// one has the slave open, reading the master fails, so reading pauses and a
// timer looks every 100 ms whether the slave is back.
class PseudoTerminal : public QObject {
    Q_OBJECT
public:
    explicit PseudoTerminal(QObject* parent = nullptr);
    ~PseudoTerminal() override;

    bool open(QString* error);
    QString devicePath() const { return m_devicePath; }
    // Bytes that do not fit into the terminal's buffer are lost, as on a line
    // without flow control.
    void write(const QByteArray& bytes);

signals:
    void received(const QByteArray& bytes);

private:
    void readAvailable();
    void checkSlaveOpen();

    int m_master = -1;
    QString m_devicePath;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_hangupPoll;
};
