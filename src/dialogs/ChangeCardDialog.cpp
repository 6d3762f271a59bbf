/*
 * Builds the Change card dialog and drives a CardEditSession from it. Each non-spontaneous show
 * starts the session, picks the online or offline layout and loads the row's values. Edits to the
 * card box and the function controls mark the session as edited, except while values are being
 * loaded. OK - Send passes the boxes' values to the session, and its outcome closes the dialog,
 * reloads the boxes, or shows why nothing was sent. Tab handling is replaced so that focus can
 * cross between the two tab pages.
 */
#include "dialogs/ChangeCardDialog.h"

#include "core/CardEditSession.h"
#include "data/FuncCode.h"
#include "dialogs/CardDialogFields.h"
#include "dialogs/CardNumberEdit.h"
#include "dialogs/SmallDialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int DialogWidth = 430;
constexpr int MaxUserLength = 60;
// Eight digits is the length of 16777215, the largest value named in the card box's tooltip.
constexpr int MaxCardNoDigits = 8;

} // namespace

ChangeCardDialog::ChangeCardDialog(CardEditSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Form2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    CardPageCtrl = new QTabWidget(this);
    TabSheet1 = new QWidget;
    auto* basic = new QFormLayout(TabSheet1);
    dbUser = new QLineEdit(TabSheet1);
    dbUser->setMaxLength(MaxUserLength);
    basic->addRow(QStringLiteral("Card user:"), dbUser);
    dbCard = new CardNumberEdit(TabSheet1);
    dbCard->setMaxLength(MaxCardNoDigits);
    dbCard->setToolTip(QStringLiteral("Max integer value = 16777215"));
    // Lets eventFilter() see the card box's focus changes and Enter keys before the box itself
    // does.
    dbCard->installEventFilter(this);
    basic->addRow(QStringLiteral("Card number:"), dbCard);
    CardPageCtrl->addTab(TabSheet1, QStringLiteral("Basic"));

    TabSheet2 = new QWidget;
    auto* advanced = new QFormLayout(TabSheet2);
    const FuncCodeFields function = addFuncCodeFields(*TabSheet2, *advanced);
    cbVEKFuncR = function.rContact;
    cbVEKFunc = function.function;
    CardPageCtrl->addTab(TabSheet2, QStringLiteral("Advanced"));
    layout->addWidget(CardPageCtrl);

    const ReaderStatusLabels status = addReaderStatusLabels(*this, *layout);
    lblOnline = status.online;
    lblOffline = status.offline;
    // Why an online "OK - Send" was not sent; hidden until one was not.
    lblNotSent = new QLabel(this);
    lblNotSent->setObjectName(QStringLiteral("lblNotSent"));
    lblNotSent->setWordWrap(true);
    QPalette notSentColour = lblNotSent->palette();
    notSentColour.setColor(QPalette::WindowText, Qt::red);
    lblNotSent->setPalette(notSentColour);
    lblNotSent->hide();
    layout->addWidget(lblNotSent);

    auto* boxes = new QHBoxLayout;
    cbAddNextCard = new QCheckBox(QStringLiteral("Auto add next record"), this);
    cbAddNextCard->setToolTip(QStringLiteral("Only in offline mode!\r\n"
                                             "If checked Form will not be closed and next record will be obtained!"));
    cbFixFunctions = new QCheckBox(QStringLiteral("Function values are fixed"), this);
    cbFixFunctions->setToolTip(
        QStringLiteral("Only in offline mode!\r\n"
                       "If checked prevents importing functions values when next record is obtained.\r\n"
                       "Usefull if you want multiple cards with same function value!"));
    // Enabled only while Auto add next record is checked; cbAddNextCardClick() keeps the two in
    // step.
    cbFixFunctions->setEnabled(false);
    boxes->addWidget(cbAddNextCard);
    boxes->addWidget(cbFixFunctions);
    boxes->addStretch();
    layout->addLayout(boxes);

    const NamedOkCancel buttons =
        addNamedOkCancelButtons(*this, *layout, "btnSave", "btnCancel", QStringLiteral("OK - Send"));
    btnSave = buttons.ok;
    btnCancel = buttons.cancel;
    // Without auto-default, Cancel does not become the Enter button when it has focus.
    btnCancel->setAutoDefault(false);

    connect(btnSave, &QPushButton::clicked, this, &ChangeCardDialog::btnSaveClick);
    connect(cbAddNextCard, &QCheckBox::toggled, this, &ChangeCardDialog::cbAddNextCardClick);
    connect(dbCard, &QLineEdit::textChanged, this, &ChangeCardDialog::markEdited);
    connect(cbVEKFuncR, &QCheckBox::toggled, this, &ChangeCardDialog::markEdited);
    connect(cbVEKFunc, &QComboBox::currentIndexChanged, this, &ChangeCardDialog::markEdited);
    setKeyboardOrder();
}

void ChangeCardDialog::setKeyboardOrder()
{
    // The card box comes first in the tab order even though the form lists the user first; the tab
    // pages' controls sit between the text boxes and the buttons.
    const QList<QWidget*> order = {dbCard,    dbUser,        cbVEKFuncR,     cbVEKFunc,   btnSave,
                                   btnCancel, cbAddNextCard, cbFixFunctions, CardPageCtrl};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget* ChangeCardDialog::pageOf(const QWidget* widget) const
{
    for (int i = 0; i < CardPageCtrl->count(); ++i)
        if (CardPageCtrl->widget(i)->isAncestorOf(widget))
            return CardPageCtrl->widget(i);
    return nullptr;
}

bool ChangeCardDialog::takesTabFocus(const QWidget* widget) const
{
    // Skips widgets of other windows, widgets that hand focus to a proxy, disabled widgets
    // (cbFixFunctions until Auto add is checked) and widgets without tab focus.
    if (widget->window() != this || widget->focusProxy() || !(widget->focusPolicy() & Qt::TabFocus)
        || !widget->isEnabled())
        return false;
    // A widget on a page not shown counts as it would be on its page.
    const QWidget* page = pageOf(widget);
    return widget->isVisibleTo(page ? page : static_cast<const QWidget*>(this));
}

bool ChangeCardDialog::focusNextPrevChild(bool next)
{
    QWidget* from = focusWidget();
    const auto step = [next](QWidget* w) {
        return next ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    // Walks the focus chain from the focused widget until it comes back round to it. For example,
    // Tab from the user box reaches cbVEKFuncR and switches to the Advanced page. With no focused
    // widget or no candidate, Qt's default handling runs.
    for (QWidget* w = from ? step(from) : nullptr; w && w != from; w = step(w)) {
        if (!takesTabFocus(w))
            continue;
        if (QWidget* page = pageOf(w))
            CardPageCtrl->setCurrentWidget(page);
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

ChangeCardDialog::~ChangeCardDialog() = default;

void ChangeCardDialog::showEvent(QShowEvent* event)
{
    // A window system's re-show (after minimising) keeps the operator's input.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void ChangeCardDialog::FormShow()
{
    // Each show starts the session anew before its online state is read.
    m_session.start();
    const bool online = m_session.online();
    lblOnline->setVisible(online);
    lblOffline->setVisible(!online);
    cbAddNextCard->setChecked(false);
    // Clearing the fixed-functions box before InitFormSettings() means a fresh show never passes
    // fixed function values to load().
    cbFixFunctions->setChecked(false);
    cbFixFunctions->setEnabled(false);
    cbAddNextCard->setVisible(!online);
    cbFixFunctions->setVisible(!online);
    lblNotSent->hide();
    // A fixed size here also removes any extra height that showNotSent() added before.
    setFixedSize(DialogWidth, online ? OnlineHeight : OfflineHeight);

    InitFormSettings();
    CardPageCtrl->setCurrentIndex(0);
    dbCard->setFocus();
}

void ChangeCardDialog::InitFormSettings()
{
    // Setting the boxes below fires their change signals; m_loading keeps those signals from
    // counting as the operator's edits.
    m_loading = true;
    std::optional<FuncCode> fixed;
    // The function controls' current values go to load() only while fixing is checked.
    if (cbFixFunctions->isChecked())
        fixed = FuncCode{cbVEKFuncR->isChecked(), cbVEKFunc->currentIndex()};
    const CardEditSession::Values shown = m_session.load(fixed);
    dbCard->setText(shown.cardNo);
    dbUser->setText(shown.holder);
    cbVEKFuncR->setChecked(shown.funcR);
    cbVEKFunc->setCurrentIndex(shown.funcNo);
    setWindowTitle(m_session.caption());
    m_loading = false;
}

void ChangeCardDialog::markEdited()
{
    // The user box is not connected to this slot, so a change of holder alone does not call
    // markEdited().
    if (!m_loading)
        m_session.markEdited();
}

void ChangeCardDialog::cbAddNextCardClick(bool checked)
{
    cbFixFunctions->setEnabled(checked);
    // Unchecking Auto add also clears fixing, so no fixed state stays behind for the next row.
    if (!checked)
        cbFixFunctions->setChecked(false);
}

void ChangeCardDialog::btnSaveClick()
{
    CardEditSession::Values values;
    values.cardNo = dbCard->text();
    values.holder = dbUser->text();
    values.funcR = cbVEKFuncR->isChecked();
    values.funcNo = cbVEKFunc->currentIndex();
    switch (m_session.ok(values, cbAddNextCard->isChecked())) {
    // Refused leaves the dialog and its values as they are.
    case CardEditSession::Outcome::Refused:
        break;
    case CardEditSession::Outcome::NotSent:
        showNotSent(m_session.notSentReason());
        break;
    case CardEditSession::Outcome::Closed:
        accept();
        break;
    case CardEditSession::Outcome::NextRow:
    case CardEditSession::Outcome::LastRow:
        // The boxes are reloaded from the session, and the function values are passed as fixed
        // while fixing is checked.
        InitFormSettings();
        break;
    }
}

void ChangeCardDialog::showNotSent(const QString& reason)
{
    // The reason "busy" gives "Not sent: busy.", and an empty reason gives "Not sent.". A reason
    // that already ends in ! or . gets no extra dot.
    QString why = reason.isEmpty() ? QStringLiteral("Not sent") : QStringLiteral("Not sent: ") + reason;
    if (!why.endsWith(QLatin1Char('!')) && !why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    const QString text =
        why + QStringLiteral(" The values stay here: press \"OK - Send\" again when the reader is free, or Cancel.");
    lblNotSent->setText(text);
    lblNotSent->setAccessibleName(text);
    // The size grows only for the first reason shown. The extra height is the label's wrapped
    // height at the dialog width minus the two 8-pixel side margins, plus the 4-pixel layout
    // spacing. A later, longer reason keeps that height.
    if (lblNotSent->isHidden()) {
        lblNotSent->show();
        setFixedSize(DialogWidth, OnlineHeight + lblNotSent->heightForWidth(DialogWidth - 16) + 4);
    }
}

void ChangeCardDialog::dbCardReturn()
{
    // Runs the same save as the button, then empties the card box and puts focus back in it,
    // whatever the outcome was.
    btnSaveClick();
    dbCard->clear();
    dbCard->setFocus();
}

bool ChangeCardDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbCard) {
        // Enter in the card box never presses "OK - Send" as the default button.
        if (event->type() == QEvent::FocusIn)
            btnSave->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            btnSave->setDefault(true);
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter in the card box is always swallowed: with Auto add checked it saves and clears
            // the box, and otherwise it does nothing.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (cbAddNextCard->isChecked())
                    dbCardReturn();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
