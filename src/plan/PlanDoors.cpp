/*
 * Links the plan's doors with the reader files of the active folder. folderDoors reads each file's
 * serial and takes the file's base name as the door name. matchDoors pairs each file with at most
 * one plan door, by serial first and then by name, and adds a door with a fresh id where none
 * fits. doorNamed looks a door up by a key that ignores letter case and spaces.
 */
#include "plan/PlanDoors.h"

#include "plan/DoorFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// "Main Gate" and "maingate" give the same key "maingate".
QString nameKey(const QString& name)
{
    QString key = name.toLower();
    key.remove(QLatin1Char(' '));
    return key;
}
} // namespace

QList<FolderDoor> folderDoors(const QString& folder, const QString& codePage, QStringList* problems)
{
    QList<FolderDoor> doors;
    for (const QString& fileName : readerFileNames(folder)) {
        QString error;
        const auto serial = readerSerialOf(QDir(folder).filePath(fileName), codePage, &error);
        if (!serial) {
            *problems << QStringLiteral("%1: %2; left out").arg(fileName, error);
            continue;
        }
        // completeBaseName drops only the last suffix: "74565.vtd" becomes "74565".
        doors << FolderDoor{fileName, QFileInfo(fileName).completeBaseName(), *serial};
    }
    return doors;
}

const PlanDoor* doorNamed(const QList<PlanDoor>& doors, const QString& name)
{
    for (const PlanDoor& door : doors)
        if (nameKey(door.name) == nameKey(name))
            return &door;
    return nullptr;
}

DoorMatch matchDoors(const QList<PlanDoor>& planDoors, const QList<FolderDoor>& files)
{
    DoorMatch match;
    match.doors = planDoors;
    int nextId = PlanContent{planDoors, {}}.nextDoorId();
    // Ids of doors already given a file, so no door takes two files.
    QSet<int> taken;
    const auto find = [&](const FolderDoor& file) -> PlanDoor* {
        for (PlanDoor& door : match.doors)
            if (!taken.contains(door.id) && file.serial != 0 && door.serial == file.serial)
                return &door;
        for (PlanDoor& door : match.doors)
            if (!taken.contains(door.id) && (door.serial == 0 || file.serial == 0)
                && nameKey(door.name) == nameKey(file.name))
                return &door;
        return nullptr;
    };
    for (const FolderDoor& file : files) {
        PlanDoor* door = find(file);
        if (!door && file.serial != 0) {
            const bool serialTaken = std::any_of(match.doors.cbegin(), match.doors.cend(), [&](const PlanDoor& d) {
                return taken.contains(d.id) && d.serial == file.serial;
            });
            // A second file with a serial an earlier file already claimed is left out, rather than
            // becoming a second door with the same serial.
            if (serialTaken) {
                match.problems << QStringLiteral("%1 holds reader serial %2 as another file does; left out")
                                      .arg(file.fileName)
                                      .arg(file.serial);
                continue;
            }
        }
        if (!door) {
            match.doors << PlanDoor{nextId++, file.serial, file.name};
            // The pointer into match.doors is used only within this pass, before anything else is
            // appended.
            door = &match.doors.last();
            match.changed << *door;
        } else if (door->name != file.name || (door->serial == 0 && file.serial != 0)) {
            door->name = file.name;
            // A file without a serial keeps the serial the door already knows.
            door->serial = file.serial == 0 ? door->serial : file.serial;
            match.changed << *door;
        }
        taken.insert(door->id);
        match.fileOfDoor.insert(door->id, file.fileName);
    }
    return match;
}
