#include "app/WindowScreenFit.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QVariant>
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

namespace {
// Set on a dialog this filter placed, so that its next showing is placed anew.
constexpr char kPlacedHere[] = "placedOnItsParent";
} // namespace

bool WindowScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QDialog*>(watched);
    if (!window || !window->isWindow())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        // A dialog centres itself on its parent only as a position the window
        // manager may ignore (some place dialogs at the screen's top-left);
        // the same place given outright is kept.
        if (window->parentWidget() && !window->testAttribute(Qt::WA_Moved)) {
            QRect placed(QPoint(), window->size());
            placed.moveCenter(window->parentWidget()->window()->geometry().center());
            window->move(placed.topLeft());
            window->setProperty(kPlacedHere, true);
        }
        fit(*window);
    } else if (event->type() == QEvent::Hide && window->property(kPlacedHere).toBool()) {
        // Shown again, the dialog centres itself on where its parent is then.
        window->setAttribute(Qt::WA_Moved, false);
        window->setProperty(kPlacedHere, QVariant());
    }
    return QObject::eventFilter(watched, event);
}
