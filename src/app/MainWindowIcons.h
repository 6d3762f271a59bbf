#pragma once
#include <QIcon>

// Small icons the main window draws itself, so it needs no theme or image files.
namespace MainWindowIcons {
enum class Navigate { First, Prior, Next, Last };
QIcon navigate(Navigate which);
QIcon search();
} // namespace MainWindowIcons
