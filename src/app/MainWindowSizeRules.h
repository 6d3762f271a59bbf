#pragma once
#include <QRect>
#include <optional>

// Size limits and resize rules of the main window, free of widgets so they can
// be checked against any screen size.
namespace MainWindowSizeRules {

inline constexpr int kMinWidth = 830;
inline constexpr int kMaxWidth = 1136;
inline constexpr int kMinHeight = 550;
// Screens up to this width get the window maximized and the log fitted.
inline constexpr int kSmallScreenWidth = 1024;

bool isSmallScreen(int screenWidth);

// Geometry of the maximized window: at the work area's top-left corner (the
// screen's, where no panel sits above or left of it), as high as the work
// area, as wide as the work area allows within the width limit.
QRect maximizedGeometry(const QRect& workArea);

// Width of status panel 1 (the progress bar) for the window's client width.
int progressPanelWidth(int clientWidth, int panel0Width, int panel2Width);

// On a small screen the log reaches from its left edge to 20 pixels before
// the window's right edge; elsewhere it keeps its width (nullopt).
std::optional<int> logWidthAfterResize(int screenWidth, int windowWidth, int logLeft);

} // namespace MainWindowSizeRules
