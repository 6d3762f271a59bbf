/*
 * Opens a pseudo-terminal master in raw, non-blocking mode and turns what arrives on it into
 * received signals. A socket notifier drives readAvailable while a program holds the slave. When a
 * read reports the slave closed, or poll shows a hangup, the notifier is disabled and the 100 ms
 * timer calls checkSlaveOpen until the hangup clears, which turns the notifier back on. open must
 * succeed before the other methods run, because they use m_master and m_notifier.
 */
#include "sim/PseudoTerminal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal(QObject* parent) : QObject(parent)
{
    m_hangupPoll.setInterval(100);
    connect(&m_hangupPoll, &QTimer::timeout, this, &PseudoTerminal::checkSlaveOpen);
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_master >= 0)
        ::close(m_master);
}

bool PseudoTerminal::open(QString* error)
{
    // Records the failing step with the errno text and returns false; `error` must not be null.
    const auto fail = [&](const char* step) {
        *error = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // O_NOCTTY keeps the master from becoming the controlling terminal of this process.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    // grantpt and unlockpt must succeed before the slave can be opened, and ptsname then gives its
    // path.
    if (::grantpt(m_master) != 0)
        return fail("grantpt");
    if (::unlockpt(m_master) != 0)
        return fail("unlockpt");
    const char* name = ::ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_devicePath = QString::fromLocal8Bit(name);

    // On the master these settings apply to the slave side: no echo, no line
    // editing, no translation of the control bytes SOH and EOT.
    termios settings{};
    if (::tcgetattr(m_master, &settings) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&settings);
    if (::tcsetattr(m_master, TCSANOW, &settings) != 0)
        return fail("tcsetattr");
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PseudoTerminal::readAvailable);
    // Checking at once starts the poll timer if no program has opened the slave yet.
    checkSlaveOpen();
    return true;
}

void PseudoTerminal::write(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // When the terminal buffer is full the non-blocking write fails, and the remaining bytes
        // are dropped.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

void PseudoTerminal::readAvailable()
{
    char buffer[4096];
    for (;;) {
        // Reads until the master would block, and emits each chunk as it arrives.
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            emit received(QByteArray(buffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        // EIO: the last holder of the slave has closed it.
        m_notifier->setEnabled(false);
        m_hangupPoll.start();
        return;
    }
}

void PseudoTerminal::checkSlaveOpen()
{
    pollfd p{m_master, POLLIN, 0};
    // POLLHUP on the master means nobody holds the slave, so reading stays off and the timer keeps
    // polling; a failing poll falls through and turns reading back on.
    if (::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP)) {
        m_notifier->setEnabled(false);
        m_hangupPoll.start();
        return;
    }
    m_hangupPoll.stop();
    m_notifier->setEnabled(true);
}
