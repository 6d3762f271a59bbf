#pragma once
// The operations on the site access plan, the same for vek02-cli, the window
// and the tests: init, import, export, grant, revoke, show, history, compile
// and compare. Each change of the plan is one transaction of the store with
// its audit rows; compile changes the doors' data files under their writer
// locks inside that transaction.
#include "plan/DoorCompile.h"
#include "plan/PlanDoors.h"
#include "plan/PlanStore.h"
#include "plan/PlanTextFile.h"

#include <functional>

struct PlanContext {
    QString folder;   // the active folder: its reader files are the doors
    QString codePage; // of the data files' texts
    QString operatorName;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QString&)> log = [](const QString&) {};
};

// The login name of the user running the program.
QString loginName();

class PlanService {
public:
    PlanService(PlanStore& store, PlanContext context);

    struct InitReport {
        int doors = 0;
        int cards = 0;
        QStringList notes; // cards with different persons in different files, files left out
    };
    std::optional<InitReport> init(bool fromFiles, QString* error);

    struct ImportReport {
        int added = 0;
        int removed = 0; // cards the file no longer lists: kept without any door
        int changed = 0;
    };
    std::optional<ImportReport> importText(const QByteArray& bytes, PlanTextFormat format, QString* error);
    std::optional<QByteArray> exportText(PlanTextFormat format, QString* error);

    struct Grant {
        qint64 card = 0;
        QStringList doors;
        QString code; // empty: 40
        std::optional<QString> person;
        std::optional<QDate> from, to;
    };
    // The doors granted, by their names.
    std::optional<QStringList> grant(const Grant& grant, QString* error);
    // Takes the card's grant at `doors` (every door when empty); the card
    // stays in the plan without them. Returns the doors it was taken from.
    std::optional<QStringList> revoke(qint64 card, const QStringList& doors, QString* error);

    // The plan as it stands, its doors matched to the folder's files.
    std::optional<PlanContent> content(QString* error);
    std::optional<QList<AuditEntry>> history(std::optional<qint64> card, QString* error);

    struct DoorReport {
        QString door;
        QString file;       // empty: the door has no file in the folder
        DoorCompileResult result;
        QString error;      // the file could not be read, locked or saved
    };
    struct CompileReport {
        QList<DoorReport> doors;
        QStringList notes;
        bool filesChange() const;
        bool failed() const; // a door refused or a file not read or saved
    };
    // With `dryRun` nothing is changed, the report says what would be.
    std::optional<CompileReport> compile(bool dryRun, bool prune, QString* error);

    // Text of one card's line for `show`: CARD;FACILITY/NUMBER;PERSON;FROM;TO;NOTE;DOOR=CODE ...
    static QString cardLine(const PlanCard& card, const PlanContent& plan);
    // "Anna, 2026-01-01 to -, Front=40 Back=0A"
    static QString cardSummary(const PlanCard& card, const PlanContent& plan);

private:
    AuditEntry audit(const QString& action, std::optional<qint64> card, const QString& door, const QString& before,
                     const QString& after) const;
    DoorMatch matchFolder(const QList<PlanDoor>& doors) const;
    // Why the data files cannot hold `person`; empty when they can.
    QString unencodablePerson(const QString& person) const;
    // The changes a change starts with: the doors added or renamed, with their audit.
    PlanChanges doorChanges(const DoorMatch& match) const;
    DoorReport compileOne(const PlanDoor& door, const QString& fileName, const WantedCards& wanted,
                          const PlanContent& plan, bool dryRun, bool prune, QList<AuditEntry>* audit) const;

    PlanStore& m_store;
    PlanContext m_context;
};
