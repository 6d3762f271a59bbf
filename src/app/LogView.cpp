#include "app/LogView.h"

#include "core/OperationLog.h"

#include <QScrollBar>

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Memo1"));
    // An undo history over a log that only grows would hold every line twice.
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void LogView::attachLog(OperationLog& log)
{
    if (m_log)
        disconnect(m_log, nullptr, this, nullptr);
    m_log = &log;
    for (const QString& line : log.lines())
        appendLine(line);
    connect(&log, &OperationLog::lineAppended, this, &LogView::appendLine);
}

void LogView::appendLine(const QString& line)
{
    appendPlainText(line);
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}
