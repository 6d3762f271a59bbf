#pragma once
#include <QStatusBar>
#include <QTimer>

class QLabel;
class QProgressBar;

// The status bar `SB` with three panels: the caption "Completed:", the
// progress bar `PB` and the count-up clock `TimeElapsed`. Panel 1 takes the
// width the other two leave; the progress bar and the clock are kept exactly
// on the rectangles of their panels.
class MainWindowStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 19;
    static constexpr int kPanel0Width = 65;
    static constexpr int kPanel1InitialWidth = 920;
    static constexpr int kPanel2Width = 50;
    static constexpr int kPassingNoticeMs = 10'000;

    explicit MainWindowStatusBar(QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return m_progress; }
    QLabel* elapsedDisplay() const { return m_elapsed; }

    int panelCount() const { return 3; }
    QString panelText(int index) const;
    int panelWidth(int index) const;
    // The panel's whole slot, and the drawing area inside its bevel that the
    // progress bar and the clock occupy.
    QRect panelRect(int index) const;
    QRect panelContentRect(int index) const;

    void setElapsedText(const QString& text);
    // The progress bar's maximum. 0 (an empty folder, a size not known) keeps
    // the bar empty rather than in its animated busy state.
    void setProgressMaximum(qint64 maximum);
    // A text over the progress panel that stays until the next one or
    // clearNotice(): what the operator must know about the last operation.
    void showNotice(const QString& text);
    // A text about something done, over the progress panel for
    // `passingNoticeMs` or until the next notice.
    void showPassingNotice(const QString& text);
    void setPassingNoticeMs(int ms) { m_passing.setInterval(ms); }
    void clearNotice();
    QString notice() const;
    // How far a long run is, over the progress panel while the run goes on;
    // the notice shows again once it has ended.
    void showRunProgress(const QString& text);
    void clearRunProgress();
    QString runProgress() const { return m_runProgress; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placePanelWidgets();
    // The run's progress if one goes on, else the notice, else no text.
    void showPanelText();

    int m_panelWidths[3] = {kPanel0Width, kPanel1InitialWidth, kPanel2Width};
    QTimer m_passing;
    QProgressBar* m_progress;
    QLabel* m_elapsed;
    QString m_notice;
    QString m_runProgress;
};
