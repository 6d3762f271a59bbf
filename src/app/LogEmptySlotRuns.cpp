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

// The line an HLM:BUS read logs before each slot it asks for.
bool isLocationLine(const QString& line)
{
    return line.startsWith(QLatin1String("> EEPROM Location: "));
}

QString runLine(int first, int last)
{
    return QStringLiteral("> Received CardID(%1-%2): empty, %3 slots").arg(first).arg(last).arg(last - first + 1);
}
} // namespace

QList<LogEmptySlotRuns::Shown> LogEmptySlotRuns::take(const QString& line)
{
    // Inside a run, the location of the next slot waits: an empty slot makes
    // it part of the run, anything else shows it before itself.
    if (m_run && isLocationLine(line)) {
        m_heldLocation = line;
        return {};
    }
    QList<Shown> shown;
    const auto showHeld = [&] {
        if (!m_heldLocation.isEmpty())
            shown << Shown{m_heldLocation, false};
        m_heldLocation.clear();
    };
    bool function = false;
    const std::optional<int> slot = emptySlot(line, function);
    if (slot && function && m_run && *slot == m_run->last) {
        // The run's line stands for the empty function lines of its slots too.
        return shown;
    }
    if (slot && !function && m_run && *slot == m_run->last + 1) {
        m_heldLocation.clear();
        m_run->last = *slot;
        shown << Shown{runLine(m_run->first, m_run->last), true};
        return shown;
    }
    showHeld();
    m_run.reset();
    if (slot && !function)
        m_run = Run{*slot, *slot};
    shown << Shown{line, false};
    return shown;
}
