/*
 * Plain size arithmetic for the main window. Widths made by subtraction are clamped at zero.
 */
#include "app/MainWindowSizeRules.h"

#include <algorithm>

namespace MainWindowSizeRules {

bool isSmallScreen(int screenWidth)
{
    return screenWidth <= kSmallScreenWidth;
}

QRect maximizedGeometry(const QRect& workArea)
{
    // A work area of 1280 by 700 gives 1136 by 700. One of 800 by 500 gives 830 by 550, which is
    // larger than the area.
    const int width = std::clamp(workArea.width(), kMinWidth, kMaxWidth);
    const int height = std::max(workArea.height(), kMinHeight);
    return {workArea.topLeft(), QSize(width, height)};
}

int progressPanelWidth(int clientWidth, int panel0Width, int panel2Width)
{
    // A client width of 800 with panels of 100 and 80 gives 615.
    return std::max(0, clientWidth - panel0Width - panel2Width - 5);
}

std::optional<int> logWidthAfterResize(int screenWidth, int windowWidth, int logLeft)
{
    if (!isSmallScreen(screenWidth))
        return std::nullopt;
    return std::max(0, windowWidth - logLeft - 20);
}

} // namespace MainWindowSizeRules
