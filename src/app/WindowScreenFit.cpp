#include "app/WindowScreenFit.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect WindowScreenFit::fitIntoArea(const QRect& client, const QMargins& frame, const QRect& area)
{
    const QRect inner = area.marginsRemoved(frame);
    const QSize size = client.size().boundedTo(inner.size());
    const int x = std::clamp(client.x(), inner.left(), std::max(inner.left(), inner.right() + 1 - size.width()));
    const int y = std::clamp(client.y(), inner.top(), std::max(inner.top(), inner.bottom() + 1 - size.height()));
    return {QPoint(x, y), size};
}

void WindowScreenFit::fit(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                   window.geometry().top() - window.frameGeometry().top(),
                   window.frameGeometry().right() - window.geometry().right(),
                   window.frameGeometry().bottom() - window.geometry().bottom());
    if (frame.isNull())
        frame = kAssumedFrame;
    const QRect wanted = fitIntoArea(window.geometry(), frame, screen->availableGeometry());
    if (wanted != window.geometry())
        window.setGeometry(wanted);
}

bool WindowScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* window = qobject_cast<QDialog*>(watched);
        if (window && window->isWindow())
            fit(*window);
    }
    return QObject::eventFilter(watched, event);
}
