#pragma once
// What the site access plan holds: the doors (one per reader data file of the
// active folder), the cards with their validity and their grants per door,
// and the audit trail of every change.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <map>
#include <optional>

struct PlanDoor {
    int id = 0;         // the plan's own key; grants refer to it
    qint64 serial = 0;  // the reader's serial in its file (0: not known yet)
    QString name;       // the file name without ".vtd"
    bool operator==(const PlanDoor&) const = default;
};

struct PlanCard {
    qint64 number = 0;
    QString person;
    QDate from; // null: valid since always
    QDate to;   // null: valid for ever
    QString note;
    QMap<int, QString> grants; // door id → function code ("40", "0A", ...)
    bool operator==(const PlanCard&) const = default;

    // From and To both include their day.
    bool validOn(const QDate& day) const
    {
        return (from.isNull() || from <= day) && (to.isNull() || day <= to);
    }
};

struct PlanContent {
    QList<PlanDoor> doors;
    std::map<qint64, PlanCard> cards;

    const PlanDoor* doorById(int id) const
    {
        for (const PlanDoor& door : doors)
            if (door.id == id)
                return &door;
        return nullptr;
    }
    int nextDoorId() const
    {
        int highest = 0;
        for (const PlanDoor& door : doors)
            highest = qMax(highest, door.id);
        return highest + 1;
    }
};

struct AuditEntry {
    QDateTime time; // UTC
    QString operatorName;
    QString action; // grant, revoke, import, compile, init, door, ...
    std::optional<qint64> card;
    QString door;
    QString before;
    QString after;
};

// What one change of the plan writes, all in one transaction.
struct PlanChanges {
    QList<PlanDoor> doorsToPut;       // added, or renamed / serial learned
    bool replaceAllCards = false;     // the cards below are the whole plan
    QList<PlanCard> cardsToPut;       // each replaces the card of its number, grants included
    QList<qint64> cardsToRemove;
    QList<AuditEntry> audit;
};
