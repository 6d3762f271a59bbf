#pragma once
#include <QMargins>
#include <QObject>
#include <QRect>

// Keeps every window the program opens besides the main window (dialogs,
// message boxes, the print preview) within the available area of its screen:
// a window that would reach past it is made smaller and moved inside.
class WindowScreenFit : public QObject {
    Q_OBJECT
public:
    // Frame the window system draws around a window not yet shown.
    static constexpr QMargins kAssumedFrame{4, 30, 4, 4};

    using QObject::QObject;

    // The client geometry for a window at `client` with the frame `frame`,
    // so that the framed window lies within `area`: as large as it is, or as
    // large as the area allows; where it is, or moved just inside.
    static QRect fitIntoArea(const QRect& client, const QMargins& frame, const QRect& area);

    // Fits `window` into the available area of its screen now.
    static void fit(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
