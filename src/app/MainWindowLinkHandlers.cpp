// "Select COM Port", "Get parameters", "Read All Cards", "Read All
// functions" and the menu beside "Read All Cards": the window forwards to the
// link operations of the core and shows what they report.
#include "app/TForm1.h"

#include "app/MainWindowPortBox.h"
#include "core/AppCore.h"
#include "core/LinkOperations.h"
#include "core/ProgramLink.h"
#include "link/PortList.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The window's link operations, made at first use as a child of the window.
LinkOperations& linkOf(TForm1& form, AppCore& core, QComboBox* portBox, QPushButton* changeParams)
{
    if (auto* link = form.findChild<LinkOperations*>(QString(), Qt::FindDirectChildrenOnly))
        return *link;
    LinkOperations* link = createProgramLink(core, &form);
    LinkHooks& hooks = link->hooks();
    hooks.setPortItems = [portBox](const QStringList& items, int selected) {
        const QSignalBlocker quiet(portBox);
        portBox->clear();
        portBox->addItems(items);
        portBox->setCurrentIndex(selected);
    };
    hooks.setEnabled = [&form](const QString& control, bool enabled) {
        if (auto* widget = form.findChild<QWidget*>(control))
            widget->setEnabled(enabled);
        else if (auto* action = form.findChild<QAction*>(control))
            action->setEnabled(enabled);
    };
    hooks.setCaption = [&form](const QString& control, const QString& caption) {
        if (auto* button = form.findChild<QPushButton*>(control))
            button->setText(caption);
    };
    hooks.setProgressMax = [&form](int maximum) { form.progressBar()->setMaximum(maximum); };
    hooks.stepProgress = [&form] {
        QProgressBar* bar = form.progressBar();
        bar->setValue(bar->value() + 1);
    };
    hooks.setProgressPosition = [&form](int position) { form.progressBar()->setValue(position); };
    hooks.UpdateBtnState = [&form] { form.UpdateBtnState(); };
    hooks.setChangeParamsNormalFont = [changeParams] {
        QPalette palette = changeParams->palette();
        const QPalette normal = QApplication::palette(changeParams);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::ButtonText, normal.color(group, QPalette::ButtonText));
        changeParams->setPalette(palette);
    };
    // The port list is there before the first scan, also the one at start-up.
    link->cbPortDropDown();
    return *link;
}

} // namespace

void TForm1::fillPortList()
{
    // Making the window's link operations fills the list.
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams);
}

void TForm1::cbPortDropDown()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).cbPortDropDown();
}

void TForm1::cbPortSelect(int index)
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).cbPortSelect(m_cbPort->itemText(index));
}

void TForm1::btnScanPortClick()
{
    const bool firstFill = m_cbPort->count() == 0;
    LinkOperations& link = linkOf(*this, m_core, m_cbPort, m_btnChangeParams);
    // The scan at the end of start-up runs unless the box shows "offline";
    // when it comes before anything filled the box, the box is filled first.
    if (firstFill && link.portBoxText() == OfflinePortItem)
        return;
    link.btnScanPortClick();
}

void TForm1::btnFindVEKClick()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).btnFindVEKClick();
}

void TForm1::btnGetParamsClick()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).btnGetParamsClick();
}

void TForm1::btnReadVEKClick()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).btnReadVEKClick();
}

void TForm1::btnReadVEKFuncClick()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).btnReadVEKFuncClick();
}

void TForm1::Savereadcards1Click()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).Savereadcards1Click();
}

void TForm1::Savereadcardsandfunctions1Click()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).Savereadcardsandfunctions1Click();
}

void TForm1::Clearreadcards1Click()
{
    linkOf(*this, m_core, m_cbPort, m_btnChangeParams).Clearreadcards1Click();
}
