/*
 * A fixed-height status bar drawn as three sunken panels: "Completed:" painted in panel 0, a
 * progress bar in panel 1 and an elapsed-time label in panel 2. Each resize recomputes only panel
 * 1's width from the bar's width and moves both child widgets into their panels by hand. The
 * progress bar's text shows the run progress while there is any, and the current notice otherwise.
 * A passing notice clears itself when a single-shot timer fires.
 */
#include "app/MainWindowStatusBar.h"

#include "app/MainWindowSizeRules.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>

#include <algorithm>
#include <climits>

namespace {
const QString kCompleted = QStringLiteral("Completed:");

// The panels' texts need a slightly smaller face than the window's so that
// "Completed:" and "00:00:00" fit their panels.
QFont panelFont(const QFont& base)
{
    QFont font = base;
    // A 9-point face becomes 7.5. A font sized in pixels, whose point size reads -1, gets 7.5
    // points.
    font.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() - 1.5 : 7.5);
    return font;
}
} // namespace

MainWindowStatusBar::MainWindowStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("SB"));
    setSizeGripEnabled(false);
    setFixedHeight(kHeight);
    setFont(panelFont(font()));

    // Both widgets are placed by hand on their panels, not by the status bar's
    // own layout.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PB"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_elapsed = new QLabel(QStringLiteral("00:00:00"), this);
    m_elapsed->setObjectName(QStringLiteral("TimeElapsed"));
    m_elapsed->setAlignment(Qt::AlignCenter);

    // Single-shot, so a passing notice is cleared once. Any new notice, or clearing the notice,
    // stops the timer.
    m_passing.setSingleShot(true);
    m_passing.setInterval(kPassingNoticeMs);
    connect(&m_passing, &QTimer::timeout, this, &MainWindowStatusBar::clearNotice);

    placePanelWidgets();
}

QString MainWindowStatusBar::panelText(int index) const
{
    return index == 0 ? kCompleted : QString();
}

int MainWindowStatusBar::panelWidth(int index) const
{
    // An index outside 0 to 2 has width 0.
    return (index >= 0 && index < 3) ? m_panelWidths[index] : 0;
}

QRect MainWindowStatusBar::panelRect(int index) const
{
    int left = 0;
    // A panel's left edge is the sum of the widths before it. With widths 100, 600 and 80, panel 2
    // starts at 700.
    for (int i = 0; i < index && i < 3; ++i)
        left += m_panelWidths[i];
    return QRect(left, 0, panelWidth(index), height());
}

QRect MainWindowStatusBar::panelContentRect(int index) const
{
    // The insets keep the child widgets inside the sunken border that paintEvent draws.
    return panelRect(index).adjusted(1, 2, -3, -2);
}

void MainWindowStatusBar::setElapsedText(const QString& text)
{
    m_elapsed->setText(text);
}

void MainWindowStatusBar::setProgressMaximum(qint64 maximum)
{
    // The maximum is at least 1, so a zero or negative total never gives an empty range. A total
    // above INT_MAX is capped.
    m_progress->setMaximum(int(std::clamp<qint64>(maximum, 1, INT_MAX)));
}

void MainWindowStatusBar::showNotice(const QString& text)
{
    // Stopping the timer keeps an earlier passing notice's timeout from clearing this one.
    m_passing.stop();
    m_notice = text;
    showPanelText();
}

void MainWindowStatusBar::showPassingNotice(const QString& text)
{
    showNotice(text);
    m_passing.start();
}

void MainWindowStatusBar::clearNotice()
{
    m_passing.stop();
    m_notice.clear();
    showPanelText();
}

QString MainWindowStatusBar::notice() const
{
    return m_notice;
}

void MainWindowStatusBar::showRunProgress(const QString& text)
{
    m_runProgress = text;
    showPanelText();
}

void MainWindowStatusBar::clearRunProgress()
{
    m_runProgress.clear();
    showPanelText();
}

void MainWindowStatusBar::showPanelText()
{
    // Run progress takes precedence. A notice set during a run is kept and shows again once the
    // run progress is cleared.
    QString text = m_runProgress.isEmpty() ? m_notice : m_runProgress;
    m_progress->setToolTip(text);
    // A screen reader reads what the bar shows.
    m_progress->setAccessibleDescription(text);
    // The format reads %p, %v and %m as placeholders, so every literal % is doubled and "50% done"
    // shows as written. The tool tip above got the text before the doubling.
    m_progress->setFormat(text.replace(QLatin1Char('%'), QStringLiteral("%%")));
    m_progress->setTextVisible(!text.isEmpty());
}

void MainWindowStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // Only panel 1 changes width. When the bar is no wider than the other two panels plus 5, panel
    // 1 drops to 0.
    m_panelWidths[1] = MainWindowSizeRules::progressPanelWidth(width(), kPanel0Width, kPanel2Width);
    placePanelWidgets();
}

void MainWindowStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < 3; ++i) {
        // The top and left edges in the mid colour and the bottom and right edges in the light
        // colour make each panel look sunken.
        const QRect r = panelRect(i).adjusted(0, 1, -2, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    painter.setPen(palette().color(QPalette::WindowText));
    // The label is painted, not a widget, inset 3 pixels on each side of panel 0.
    painter.drawText(panelRect(0).adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, kCompleted);
}

void MainWindowStatusBar::placePanelWidgets()
{
    m_progress->setGeometry(panelContentRect(1));
    m_elapsed->setGeometry(panelContentRect(2));
}
