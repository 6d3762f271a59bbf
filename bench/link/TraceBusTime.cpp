#include "TraceBusTime.h"

#include "sim/WireTime.h"

#include <QRegularExpression>
#include <QStringList>

// The simulator traces each command as "<- " followed by everything it got
// between SOH and EOT (for a bus command that is a space and the body), and
// each reply line as "-> " followed by the line without its SOH and EOT (for
// the HLM:BUS the leading 'X' and the body, for the M:BUS the whole text). A
// note in parentheses may follow: " (silent)" for a command left unanswered,
// " (N ms late)" for a late line, " (lost)" for a line that never goes out.
// So a frame's bytes on the wire are the traced text, the note taken off,
// plus 2 for SOH and EOT; lost lines take no wire time and are not counted.
TraceBusTime traceBusTime(const QString& trace, BusKind bus)
{
    static const QRegularExpression note(QStringLiteral(R"( \((silent|lost|\d+ ms late)\)$)"));
    TraceBusTime total;
    for (const QString& line : trace.split(QLatin1Char('\n'))) {
        const bool command = line.startsWith(QLatin1String("<- "));
        if (!command && !line.startsWith(QLatin1String("-> ")))
            continue;
        QString frame = line.mid(3);
        const QRegularExpressionMatch m = note.match(frame);
        if (m.hasMatch()) {
            if (m.captured(1) == QLatin1String("lost"))
                continue;
            frame.chop(m.capturedLength());
        }
        total.ms += wireTimeMs(frame.size() + 2, bus);
        ++(command ? total.commands : total.replies);
    }
    return total;
}
