#pragma once
// The doors of the plan are the reader files of the active folder: a door is
// known by the reader serial its file holds (so renaming the file keeps its
// grants), by its name while the serial is not known (0).
#include "plan/PlanTypes.h"

#include <QStringList>

struct FolderDoor {
    QString fileName; // "74565.vtd"
    QString name;     // "74565"
    qint64 serial = 0;
};

// The folder's reader files with their serials; a file that cannot be read
// is left out with a line in `problems`.
QList<FolderDoor> folderDoors(const QString& folder, const QString& codePage, QStringList* problems);

struct DoorMatch {
    QList<PlanDoor> doors;        // the plan's doors as they are now (new ones with fresh ids)
    QList<PlanDoor> changed;      // added, renamed, or whose serial became known
    QMap<int, QString> fileOfDoor; // door id → file name in the folder
    QStringList problems;         // files left out
};

// Matches the plan's doors to the folder's files: by serial when both know it,
// else by name ignoring letter case. A file that matches no door becomes a new
// door; a door without a file stays in the plan (its grants are kept).
DoorMatch matchDoors(const QList<PlanDoor>& planDoors, const QList<FolderDoor>& files);

// The door named `name` (letter case and spaces ignored); nullptr when none.
const PlanDoor* doorNamed(const QList<PlanDoor>& doors, const QString& name);
