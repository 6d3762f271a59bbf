/*
 * Chooses what the active-folder label says (a busy state first, then the setting, or "root
 * folder") and whether it stays on one line.
 */
#include "presenter/MainWindowFolderLabel.h"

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

bool standsOnOneLine(int labelWidth)
{
    return labelWidth < 91;
}

} // namespace MainWindowFolderLabel
