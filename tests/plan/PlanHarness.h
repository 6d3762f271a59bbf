#pragma once
// The plan over a temporary active folder: reader files built with
// ReaderFileBuilder, the plan in site.db beside them, a fixed clock.
#include "plan/PlanService.h"
#include "plan/SqlPlanStore.h"
#include "support/QtPrinters.h"
#include "support/ReaderFileBuilder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What a slot of a data file holds, as the compile tests compare it.
struct SlotHeld {
    int id = 0;
    qint64 card = 0;
    QString code;
    bool marked = false;
    bool operator==(const SlotHeld&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SlotHeld& s)
{
    return os << "slot " << s.id << ": " << s.card << ' ' << s.code.toStdString() << (s.marked ? " marked" : "");
}

class PlanHarness {
public:
    static inline const QDate kToday{2026, 6, 15};

    PlanHarness() : m_store(path(QStringLiteral("site.db")))
    {
        PlanContext context;
        context.folder = m_dir.path();
        context.codePage = QStringLiteral("windows-1252");
        context.operatorName = QStringLiteral("tester");
        context.now = [] { return QDateTime(kToday, QTime(9, 30)); };
        m_service = std::make_unique<PlanService>(m_store, context);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    PlanService& service() { return *m_service; }
    SqlPlanStore& store() { return m_store; }

    // A door's file of `slotCount` slots holding `slots` (card 0: empty).
    void door(const QString& name, qint32 serial, const QList<SlotHeld>& held, int slotCount = kSmallReaderSlots)
    {
        ReaderFileBuilder file(serial);
        if (slotCount < kSmallReaderSlots)
            file.edit([slotCount](Table& t) {
                while (t.storedRowCount() > slotCount && t.last())
                    t.deleteCurrent();
            });
        for (const SlotHeld& s : held) {
            file.set(s.id, CardField::CardNoSaved, qint32(s.card));
            if (!s.code.isEmpty())
                file.set(s.id, CardField::FuncVEK, s.code);
            if (s.marked)
                file.set(s.id, CardField::IsCardChanged, true);
        }
        ASSERT_TRUE(file.write(path(name + QStringLiteral(".vtd"))));
    }

    // The slots of a door's file that hold a card or are marked.
    QList<SlotHeld> slotsOf(const QString& name) const
    {
        auto cards = makeCardTable();
        QList<SlotHeld> held;
        if (!loadTable(*cards, path(name + QStringLiteral(".vtd"))).ok)
            return {{-1, -1, QStringLiteral("unreadable"), false}};
        for (bool more = cards->first(); more; more = cards->next()) {
            const SlotHeld s{cards->asInt(CardField::ID), cards->asInt(CardField::CardNoSaved),
                             cards->asText(CardField::FuncVEK), cards->asBool(CardField::IsCardChanged)};
            if (s.card != 0 || s.marked)
                held << s;
        }
        return held;
    }

    QByteArray bytesOf(const QString& name) const
    {
        QFile file(path(name + QStringLiteral(".vtd")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs `sql` on the plan's database through a connection of the test's own.
    bool execute(const QString& sql) const
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan-test"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("site.db")));
            ok = db.open() && QSqlQuery(db).exec(sql);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plan-test"));
        return ok;
    }

private:
    QTemporaryDir m_dir;
    SqlPlanStore m_store;
    std::unique_ptr<PlanService> m_service;
};

