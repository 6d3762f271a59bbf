#pragma once
#include <QList>
#include <QString>
#include <optional>

// A read logs lines for every slot, empty ones too: "> Received CardID(7): "
// (on the HLM:BUS after "> EEPROM Location: 8432", on the M:BUS followed by
// "> Received function for Card(7): "). The log box shows a run of empty
// slots as one line that grows with the run, "> Received CardID(7-1999):
// empty, 1993 slots", so an error line after thousands of empty slots stays
// in sight. The operation log itself keeps every line.
class LogEmptySlotRuns {
public:
    struct Shown {
        QString text;
        bool replacesLast = false; // the line shown last (the run so far) becomes `text`
    };

    // What the box shows for `line`, in order: nothing while the run stands
    // for it, or a line held back before it.
    QList<Shown> take(const QString& line);
    // The line shown last is no longer the run's: the next empty slot starts a new one.
    void reset() { m_run.reset(); }

private:
    struct Run {
        int first = 0;
        int last = 0;
    };
    std::optional<Run> m_run;
    QString m_heldLocation; // the location line after the run, until its slot shows
};
