#include "app/LogEmptySlotRuns.h"

#include <QRegularExpression>

namespace {
// The slot number of an empty slot's line; `function` tells which of the two lines it is.
std::optional<int> emptySlot(const QString& line, bool& function)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^> Received (CardID|function for Card)\((\d+)\): $)"));
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    function = m.captured(1) != QLatin1String("CardID");
    return m.captured(2).toInt();
}

QString runLine(int first, int last)
{
    return QStringLiteral("> Received CardID(%1-%2): empty, %3 slots").arg(first).arg(last).arg(last - first + 1);
}
} // namespace

std::optional<LogEmptySlotRuns::Shown> LogEmptySlotRuns::take(const QString& line)
{
    bool function = false;
    const std::optional<int> slot = emptySlot(line, function);
    if (!slot) {
        m_run.reset();
        return Shown{line, false};
    }
    if (function) {
        // The run's line stands for the empty function lines of its slots too.
        if (m_run && *slot == m_run->last)
            return std::nullopt;
        m_run.reset();
        return Shown{line, false};
    }
    if (m_run && *slot == m_run->last + 1) {
        m_run->last = *slot;
        return Shown{runLine(m_run->first, m_run->last), true};
    }
    m_run = Run{*slot, *slot};
    return Shown{line, false};
}
