/*
 * Pure decisions for the active-folder indicator. The text follows a fixed priority: loading, then
 * downloading, then the setting. The placement switches on a single width threshold.
 */
#include "app/MainWindowFolderLabel.h"

namespace MainWindowFolderLabel {

QString text(bool loading, bool downloading, const QString& activeFolderSetting)
{
    if (loading)
        return QStringLiteral("LOADING");
    if (downloading)
        return QStringLiteral("DOWNLOADING");
    if (!activeFolderSetting.isEmpty())
        return activeFolderSetting;
    return QStringLiteral("root folder");
}

Placement placementFor(int labelWidth)
{
    if (labelWidth < 91)
        return {true, 18, 18, 520};
    return {false, 10, 25, 450};
}

} // namespace MainWindowFolderLabel
