#pragma once
// "Update all readers": the progress of a site sync, one row per reader
// (reader, bus, slots done of marked, result), an Abort button and, once the
// sync has ended, a last line naming the readers whose work waits: those it
// did not finish and those it did not reach, with what waits in each.
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class SiteSync;
struct ReaderSyncResult;

class SiteSyncDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { ReaderColumn, BusColumn, SlotsColumn, ResultColumn, ColumnCount };

    // Takes `sync` (not started yet) and starts it.
    SiteSyncDialog(std::unique_ptr<SiteSync> sync, QWidget* parent = nullptr);
    ~SiteSyncDialog() override;

    bool isRunning() const;
    // The row of reader `serial`; -1 when it has none yet.
    int rowOf(qint32 serial) const;

    QTableWidget* readerList = nullptr;
    QPushButton* btnAbort = nullptr;
    QLabel* lblSummary = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showReader(const ReaderSyncResult& result, const QString& state);
    void finished();

    std::unique_ptr<SiteSync> m_sync;
};
