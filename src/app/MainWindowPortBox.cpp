/*
 * Fills the port box with short display names, while each item keeps its full port string as item
 * data and as the item's tool tip. The box's own tool tip shows that full string only when it
 * differs from the text shown. It is refreshed on every index change and after each refill.
 */
#include "app/MainWindowPortBox.h"

#include <QSignalBlocker>

MainWindowPortBox::MainWindowPortBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &MainWindowPortBox::showPathInHint);
}

QString MainWindowPortBox::displayName(const QString& item)
{
    // Cuts after the last slash or backslash, so "/dev/ttyUSB0" shows as "ttyUSB0". "COM3", or a
    // path that ends in a separator, stays whole.
    const qsizetype cut = std::max(item.lastIndexOf(QLatin1Char('/')), item.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0 || cut + 1 >= item.size())
        return item;
    return item.mid(cut + 1);
}

void MainWindowPortBox::setPortItems(const QStringList& items, int selected)
{
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const QString& item : items) {
            addItem(displayName(item), item);
            setItemData(count() - 1, item, Qt::ToolTipRole);
        }
        setCurrentIndex(selected);
    }
    // Called outside the blocker's scope, because the blocked signals never reached it during the
    // refill.
    showPathInHint();
}

QString MainWindowPortBox::portItem(int index) const
{
    return itemData(index).toString();
}

void MainWindowPortBox::showPathInHint()
{
    const QString item = portItem(currentIndex());
    setToolTip(item != currentText() ? item : QString());
}
