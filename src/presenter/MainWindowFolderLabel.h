#pragma once
#include <QString>

// The active-folder indicator at the top right of the "VEK data table" group:
// what `lblActiveFolder` says and where it and its caption `lbl1` stand.
namespace MainWindowFolderLabel {

// "LOADING" while the folder loads, "DOWNLOADING" while the update runs, else
// the active-folder setting, or "root folder" when that is empty.
QString text(bool loading, bool downloading, const QString& activeFolderSetting);

// A label narrower than 91 pixels stands on one line after its caption
// "Active folder: ", a wider one on a second line below it.
bool standsOnOneLine(int labelWidth);

} // namespace MainWindowFolderLabel
