// Access to the main window's controls by their names, for the parts of the
// program that drive the window without knowing its widgets.
#include "app/TForm1.h"

#include "app/MainWindowPortBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSignalBlocker>

void TForm1::setControlEnabled(const QString& name, bool enabled)
{
    if (auto* widget = findChild<QWidget*>(name))
        widget->setEnabled(enabled);
    else if (auto* action = findChild<QAction*>(name))
        action->setEnabled(enabled);
}

bool TForm1::isControlEnabled(const QString& name) const
{
    if (const auto* widget = findChild<QWidget*>(name))
        return widget->isEnabled();
    if (const auto* action = findChild<QAction*>(name))
        return action->isEnabled();
    return false;
}

void TForm1::setControlCaption(const QString& name, const QString& caption)
{
    if (auto* button = findChild<QAbstractButton*>(name))
        button->setText(caption);
    else if (auto* label = findChild<QLabel*>(name))
        label->setText(caption);
    else if (auto* action = findChild<QAction*>(name))
        action->setText(caption);
}

void TForm1::setPortItems(const QStringList& items, int selected)
{
    // Filling the list is not the operator's choice: no select event.
    const QSignalBlocker quiet(m_cbPort);
    m_cbPort->clear();
    m_cbPort->addItems(items);
    m_cbPort->setCurrentIndex(selected);
}

QString TForm1::portBoxText() const
{
    return m_cbPort->currentText();
}
