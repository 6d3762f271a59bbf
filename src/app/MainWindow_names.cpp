// Accessible names of the main window's controls whose text does not say
// what they are: what a screen reader announces for them.
#include "app/MainWindow.h"

#include "app/DropDownListNames.h"
#include "app/LogView.h"
#include "app/MainWindowNavigator.h"
#include "app/MainWindowPortBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {
// The captions of a menu's items, for the description of the button that opens it.
QString itemList(const QMenu* menu)
{
    QStringList items;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            items << QString(a->text()).remove(QLatin1Char('&'));
    return items.join(QStringLiteral(", "));
}
} // namespace

void MainWindow::nameControls()
{
    m_readerGrid->setAccessibleName(QStringLiteral("VEK data table"));
    m_cardGrid->setAccessibleName(QStringLiteral("VEK card table"));
    m_readerNavigator->setAccessibleName(QStringLiteral("VEK data table navigator"));
    m_cardNavigator->setAccessibleName(QStringLiteral("VEK card table navigator"));
    m_searchBox1->setAccessibleName(QStringLiteral("Search VEK data table"));
    m_searchBox2->setAccessibleName(QStringLiteral("Search VEK card table"));
    m_searchField1->setAccessibleName(QStringLiteral("Search VEK data table by field"));
    m_searchField2->setAccessibleName(QStringLiteral("Search VEK card table by field"));
    m_cbPort->setAccessibleName(QStringLiteral("COM port"));
    // On Linux a combo box is announced by its current item and by the label
    // that names it; the field lists have their "by field:" caption for that.
    for (QComboBox* fields : {m_searchField1, m_searchField2})
        if (auto* caption = fields->parentWidget()->findChild<QLabel*>())
            caption->setBuddy(fields);
    // The drop-down lists of every list box made from now on, in the dialogs
    // too; those of this window's list boxes may exist already.
    new DropDownListNames(this);
    for (QComboBox* box : {m_searchField1, m_searchField2, static_cast<QComboBox*>(m_cbPort)})
        box->view()->setAccessibleName(box->accessibleName());
    // A table's description is not taken from its tool tip.
    m_cardGrid->setAccessibleDescription(m_cardGrid->toolTip());
    m_memo->setAccessibleName(QStringLiteral("Log"));
    // The menu bar's button for the menus that do not fit.
    if (auto* more = menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
        more->setAccessibleName(QStringLiteral("More menus"));

    // The "+" buttons: named after the button they stand beside, described by their menu.
    const struct {
        QPushButton* plus;
        QString name;
        QMenu* menu;
    } plusButtons[] = {
        {m_btnSaveReadCards, QStringLiteral("More for Read All Cards"), m_ppSaveRead},
        {m_btnWriteAllCards, QStringLiteral("More for Update cards"), m_ppWriteAll},
        {m_btnToSelForDel, QStringLiteral("More for Delete card(s) and Set function(s)"), m_ppDelAll},
    };
    for (const auto& p : plusButtons) {
        p.plus->setAccessibleName(p.name);
        p.plus->setAccessibleDescription(itemList(p.menu));
        p.plus->setToolTip(itemList(p.menu));
    }
}
