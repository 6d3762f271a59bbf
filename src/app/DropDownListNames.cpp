#include "app/DropDownListNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>

namespace {
QString nameOf(const QComboBox& box)
{
    if (!box.accessibleName().isEmpty())
        return box.accessibleName();
    for (const QLabel* label : box.window()->findChildren<QLabel*>())
        if (label->buddy() == &box)
            return label->text().remove(QLatin1Char('&'));
    return QString();
}
} // namespace

DropDownListNames::DropDownListNames(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool DropDownListNames::eventFilter(QObject* watched, QEvent* event)
{
    // A list box's list sits in a pop-up whose parent is the list box. It is
    // named when it moves there (the list box may not know its list yet), or
    // else when it opens.
    const QEvent::Type type = event->type();
    if (type == QEvent::ParentChange || type == QEvent::Show) {
        auto* list = qobject_cast<QAbstractItemView*>(watched);
        QWidget* popup = list ? list->parentWidget() : nullptr;
        auto* box =
            popup && popup->windowType() == Qt::Popup ? qobject_cast<QComboBox*>(popup->parentWidget()) : nullptr;
        if (box && list->accessibleName().isEmpty()) {
            const QString name = nameOf(*box);
            if (!name.isEmpty() || type == QEvent::Show)
                list->setAccessibleName(name.isEmpty() ? QStringLiteral("List") : name);
        }
    }
    return QObject::eventFilter(watched, event);
}
