// The folder watch on Linux: inotify on the folder, read on the owning thread
// through a socket notifier.
#include "files/FolderChangeTracker.h"
#include "files/FolderWatch.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

class InotifyFolderWatch : public FolderWatch {
public:
    explicit InotifyFolderWatch(QObject* parent)
        : FolderWatch(parent), m_tracker([this](Action a, const QString& n) { emit changed(a, n); })
    {
        // A moved-from whose moved-to has not arrived yet is held this long
        // before it counts as a move out of the folder.
        m_pendingTimer.setSingleShot(true);
        m_pendingTimer.setInterval(20);
        connect(&m_pendingTimer, &QTimer::timeout, this, [this] { flushPending(); });
    }
    ~InotifyFolderWatch() override { stop(); }

    bool start() override
    {
        if (isActive() && m_watchedFolder == folder())
            return true;
        stop();
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0)
            return false;
        const QByteArray path = QFile::encodeName(folder());
        constexpr uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
                                  | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        if (inotify_add_watch(m_fd, path.constData(), mask) < 0) {
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        // Listed after the watch is in place, so no change falls in between.
        m_tracker.reset(FolderChangeTracker::listDataFiles(folder()));
        m_watchedFolder = folder();
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
        return true;
    }

    void stop() override
    {
        m_pendingTimer.stop();
        m_pending.reset();
        if (m_notifier) {
            // stop() may run inside the notifier's own signal.
            m_notifier->setEnabled(false);
            m_notifier->deleteLater();
            m_notifier = nullptr;
        }
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_watchedFolder.clear();
    }

    bool isActive() const override { return m_fd >= 0; }

    void deliverPending() override
    {
        if (!isActive())
            return;
        readEvents();
        // The kernel queues both halves of a rename within the call that made
        // it, so a move-from still unpaired now was a move out of the folder.
        flushPending();
    }

private:
    struct PendingMove {
        QString name;
        uint32_t cookie;
    };

    void readEvents()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                break;
            }
            for (ssize_t at = 0; at < n && m_fd >= 0;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
                handle(*ev);
                at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            }
            if (m_fd < 0)
                return;
        }
        if (m_pending)
            m_pendingTimer.start();
    }

    void handle(const inotify_event& ev)
    {
        if (ev.mask & IN_Q_OVERFLOW) {
            flushPending();
            m_tracker.rescan(FolderChangeTracker::listDataFiles(folder()));
            return;
        }
        if (ev.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
            flushPending();
            stop(); // the folder itself is gone; start() again to watch anew
            return;
        }
        if (ev.len == 0 || (ev.mask & IN_ISDIR))
            return;
        const QString name = QFile::decodeName(ev.name);

        if (m_pending && (ev.mask & IN_MOVED_TO) && ev.cookie == m_pending->cookie) {
            const QString from = m_pending->name;
            m_pending.reset();
            m_pendingTimer.stop();
            m_tracker.renamed(from, name);
            return;
        }
        flushPending();
        if (ev.mask & (IN_CREATE | IN_MOVED_TO))
            m_tracker.appeared(name);
        else if (ev.mask & IN_DELETE)
            m_tracker.disappeared(name);
        else if (ev.mask & IN_MOVED_FROM)
            m_pending = PendingMove{name, ev.cookie};
    }

    void flushPending()
    {
        m_pendingTimer.stop();
        if (!m_pending)
            return;
        const QString name = m_pending->name;
        m_pending.reset();
        m_tracker.disappeared(name); // moved out of the folder
    }

    FolderChangeTracker m_tracker;
    QTimer m_pendingTimer;
    std::optional<PendingMove> m_pending;
    QSocketNotifier* m_notifier = nullptr;
    QString m_watchedFolder;
    int m_fd = -1;
};

} // namespace

std::unique_ptr<FolderWatch> createFolderWatch(QObject* parent)
{
    return std::make_unique<InotifyFolderWatch>(parent);
}
