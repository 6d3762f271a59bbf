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
    return QStringLiteral("List");
}
} // namespace

DropDownListNames::DropDownListNames(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool DropDownListNames::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* list = qobject_cast<QAbstractItemView*>(watched);
        if (list && list->accessibleName().isEmpty())
            for (QObject* o = list->parent(); o; o = o->parent())
                if (auto* box = qobject_cast<QComboBox*>(o)) {
                    if (box->view() == list)
                        list->setAccessibleName(nameOf(*box));
                    break;
                }
    }
    return QObject::eventFilter(watched, event);
}
