#pragma once
#include <QString>

// The active-folder indicator at the top right of the "VEK data table" group:
// what `lblActiveFolder` says and where it and its caption `lbl1` stand.
namespace MainWindowFolderLabel {

// "LOADING" while the folder loads, "DOWNLOADING" while the update runs, else
// the active-folder setting, or "root folder" when that is empty.
QString text(bool loading, bool downloading, const QString& activeFolderSetting);

// Positions in the coordinates of the group as designed (621 pixels wide).
struct Placement {
    bool oneLine = true;
    int captionTop = 0; // lbl1
    int labelTop = 0;   // lblActiveFolder
    int labelLeft = 0;
};
inline constexpr int kDesignGroupWidth = 621;
// Width kept free for the caption and label at the group's right end.
inline constexpr int kReservedWidth = 200;

// A label narrower than 91 pixels stands on one line with its caption, a
// wider one on a second line below it.
Placement placementFor(int labelWidth);

} // namespace MainWindowFolderLabel
