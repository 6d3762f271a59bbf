#include "app/LogView.h"

#include "core/OperationLog.h"


#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Memo1"));
    // An undo history over a log that only grows would hold every line twice.
    setUndoRedoEnabled(false);
    // The log column is narrow: long lines wrap (at a blank where there is
    // one) instead of running out of sight.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as Shift+Tab moves back: a tab
    // character is nothing the log needs.
    setTabChangesFocus(true);
    m_flush.setSingleShot(true);
    connect(&m_flush, &QTimer::timeout, this, &LogView::showQueuedLines);
}

void LogView::attachLog(OperationLog& log)
{
    if (m_log)
        disconnect(m_log, nullptr, this, nullptr);
    m_log = &log;
    for (const QString& line : log.lines())
        m_queued << line;
    showQueuedLines();
    connect(&log, &OperationLog::lineAppended, this, &LogView::appendLine);
}

void LogView::appendLine(const QString& line)
{
    m_queued << line;
    if (m_flush.isActive())
        return;
    const qint64 sinceFlush = m_sinceFlush.isValid() ? m_sinceFlush.elapsed() : FlushIntervalMs;
    m_flush.start(int(std::clamp<qint64>(FlushIntervalMs - sinceFlush, 0, FlushIntervalMs)));
}

void LogView::showQueuedLines()
{
    m_flush.stop();
    if (m_queued.isEmpty())
        return;
    // Each line becomes a paragraph at the end, after anything the operator
    // typed; the operator's own cursor stays where it is.
    // A run of empty slots shows as one line that grows: a line that replaces
    // the last one replaces the run's line of this batch, or the document's
    // last block while that is still the run's line.
    QStringList shown;
    bool replaceLastBlock = false;
    if (m_runBlock >= 0 && m_runBlock != document()->blockCount() - 1)
        m_emptyRuns.reset(); // the operator typed below the run's line
    for (const QString& line : std::as_const(m_queued)) {
        for (const LogEmptySlotRuns::Shown& take : m_emptyRuns.take(line)) {
            if (take.replacesLast && !shown.isEmpty()) {
                shown.last() = take.text;
                continue;
            }
            replaceLastBlock = replaceLastBlock || take.replacesLast;
            shown << take.text;
        }
    }
    m_queued.clear();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    if (replaceLastBlock) {
        end.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        end.insertText(shown.takeFirst());
    }
    if (!shown.isEmpty()) {
        if (!document()->isEmpty())
            end.insertBlock();
        end.insertText(shown.join(QLatin1Char('\n')));
    }
    end.endEditBlock();
    m_runBlock = document()->blockCount() - 1;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
    m_sinceFlush.start();
}
