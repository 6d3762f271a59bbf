/*
 * Builds the modal Settings window as a view of SettingsDialogModel. Each control's change signal
 * is forwarded to a model setter. Whenever the model signals stateChanged, showModelState rewrites
 * every control with its signals blocked, so the refill is not echoed back. The model is prepared
 * each time the window is shown. Apply first pushes any text still being typed into the model and
 * then asks the model to apply: success closes the dialog with accept, and failure keeps it open
 * and reloads the controls from the model.
 */
#include "settings/dialog/SettingsDialog.h"

#include "settings/CodePages.h"
#include "settings/PortType.h"
#include "settings/SettingsDialogModel.h"
#include "settings/dialog/IndentedItemDelegate.h"
#include "settings/dialog/TimeOutSpinBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Makes an icon-only tool button whose icon comes from the parent's style, so parent must not be
// null.
QToolButton* smallButton(const char* name, QStyle::StandardPixmap icon, const QString& hint,
                         QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    // A button that shows only an icon is named by what it does.
    button->setAccessibleName(hint);
    return button;
}

// Builds the navy note under a time-out box. Word wrap lets the long sentence span lines in the
// fixed-width window, and the fixed vertical policy keeps the label at its hinted height.
QLabel* explanation(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    // Smaller than the captions, so three explanations fit the fixed height.
    QFont font = label->font();
    // For example, a 9-point font becomes 7.65 points.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace

// The window flags give only a title bar and a close button. The group builders must run before
// connectControls and showModelState, because both use the control pointers that those builders
// set.
SettingsDialog::SettingsDialog(SettingsDialogModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_model(model)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(true);
    setFixedSize(385, 478);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(2);
    layout->addWidget(createPortTypeGroup());
    layout->addWidget(createTimeOutGroup());
    layout->addWidget(createReportGroup());
    layout->addWidget(createOtherGroup());
    // The stretch takes whatever height the groups do not need, keeping them at the top and the
    // Apply button at the bottom.
    layout->addStretch(1);

    btnApply = new QPushButton(QStringLiteral("Apply settings"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    // As the default button, Apply is pressed by Enter in the dialog and so goes through
    // btnApplyClick like a click.
    btnApply->setDefault(true);
    layout->addWidget(btnApply, 0, Qt::AlignRight);

    connectControls();
    showModelState();
}

// Makes one radio button per name from PortType::names(), with the name's index as its id.
// idClicked sends that index to the model, and showModelState looks the button up by the same
// index.
QWidget* SettingsDialog::createPortTypeGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Select port type"), this);
    group->setObjectName(QStringLiteral("rgSerial"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(6, 0, 6, 0);
    rgSerial = new QButtonGroup(group);
    const QStringList& names = PortType::names();
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new QRadioButton(names[i], group);
        rgSerial->addButton(button, i);
        row->addWidget(button);
    }
    return group;
}

QWidget* SettingsDialog::createTimeOutGroup()
{
    auto* group = new QGroupBox(QStringLiteral("TimeOut"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(6, 0, 6, 2);
    column->setSpacing(1);

    // Gives each box a caption row with its explanation below it, and returns the box so the
    // caller can store it in its member pointer.
    const auto addBox = [&](const char* name, const QString& caption, const QString& text) {
        auto* box = new TimeOutSpinBox(group);
        box->setObjectName(QString::fromLatin1(name));
        // The row is made without a parent; addLayout below makes the column its owner.
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(caption, group);
        label->setBuddy(box);
        row->addWidget(label, 1);
        row->addWidget(box);
        column->addLayout(row);
        column->addWidget(explanation(text, group));
        return box;
    };
    spTimeOutProtokol = addBox(
        "spTimeOutProtokol", QStringLiteral("Protokol TimeOut (Values: 200-999):"),
        QStringLiteral("Setting this value down will increase speed of sending protocols, but "
                       "setting this value too small will result in communication breakdown."));
    spTimeOutRead = addBox(
        "spTimeOutRead", QStringLiteral("Read TimeOut (Values: 200-999):"),
        QStringLiteral("Setting this value down will increase speed of receiving cards, but "
                       "setting this value too small will result in communication breakdown."));
    spTimeOutWrite = addBox(
        "spTimeOutWrite", QStringLiteral("Write TimeOut (Values: 200-999):"),
        QStringLiteral("Setting this value down will increase speed of writing data to memory of "
                       "VEK, but setting this value too small will result in communication "
                       "breakdown."));
    return group;
}

QWidget* SettingsDialog::createReportGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Report"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(6, 0, 6, 2);
    cmbReportList = new QComboBox(group);
    cmbReportList->setObjectName(QStringLiteral("cmbReportList"));
    cmbReportList->setAccessibleName(QStringLiteral("Report"));
    repDesign = smallButton("repDesign", QStyle::SP_FileDialogDetailedView,
                            QStringLiteral("Design report"), group);
    btnRepRefresh = smallButton("btnRepRefresh", QStyle::SP_BrowserReload,
                                QStringLiteral("Refresh report list"), group);
    row->addWidget(cmbReportList, 1);
    row->addWidget(repDesign);
    row->addWidget(btnRepRefresh);
    return group;
}

QWidget* SettingsDialog::createOtherGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Other"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    auto* form = new QFormLayout(group);
    form->setContentsMargins(6, 0, 6, 2);
    form->setVerticalSpacing(2);

    cbexVTDFolderPath = new QComboBox(group);
    cbexVTDFolderPath->setObjectName(QStringLiteral("cbexVTDFolderPath"));
    cbexVTDFolderPath->setAccessibleName(QStringLiteral("Active folder"));
    // The delegate is a child of the combo box and reads the indent that showModelState stores on
    // each entry.
    cbexVTDFolderPath->setItemDelegate(new IndentedItemDelegate(cbexVTDFolderPath));
    btnRefresh = smallButton("btnRefresh", QStyle::SP_BrowserReload,
                             QStringLiteral("Refresh file list"), group);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(cbexVTDFolderPath, 1);
    folderRow->addWidget(btnRefresh);
    form->addRow(QStringLiteral("Active folder:"), folderRow);

    edExtraPorts = new QLineEdit(group);
    edExtraPorts->setObjectName(QStringLiteral("edExtraPorts"));
    edExtraPorts->setToolTip(QStringLiteral("Further serial devices, separated by \";\""));
    form->addRow(QStringLiteral("Extra ports:"), edExtraPorts);

    cbCodePage = new QComboBox(group);
    cbCodePage->setObjectName(QStringLiteral("cbCodePage"));
    cbCodePage->setAccessibleName(QStringLiteral("Code page"));
    // With editable text and NoInsert, a typed code page is not added to the list. Its text still
    // reaches the model through currentTextChanged and takeTypedValues, so names outside
    // CodePages::common() can be used.
    cbCodePage->setEditable(true);
    cbCodePage->setInsertPolicy(QComboBox::NoInsert);
    // The editor inside the combo box is a widget of its own, so it needs its own accessible name.
    cbCodePage->lineEdit()->setAccessibleName(QStringLiteral("Code page"));
    cbCodePage->addItems(CodePages::common());
    form->addRow(QStringLiteral("Code page:"), cbCodePage);

    cbSendBugReport = new QCheckBox(QStringLiteral("Automatically send bug report"), group);
    cbSendBugReport->setObjectName(QStringLiteral("cbSendBugReport"));
    form->addRow(cbSendBugReport);

    cbReplyPaced = new QCheckBox(
        QStringLiteral("Send the next request as soon as the reply has arrived"), group);
    cbReplyPaced->setObjectName(QStringLiteral("cbReplyPaced"));
    cbReplyPaced->setToolTip(QStringLiteral("No pause of the read or write time-out after a "
                                            "reply; a request without reply still times out"));
    form->addRow(cbReplyPaced);
    return group;
}

// Wires every control to the model and the model back to the view; it is called only from the
// constructor, after all controls exist.
void SettingsDialog::connectControls()
{
    connect(&m_model, &SettingsDialogModel::stateChanged, this, &SettingsDialog::showModelState);
    connect(rgSerial, &QButtonGroup::idClicked, &m_model, &SettingsDialogModel::selectPortType);
    // The box's value is sent as decimal text, the same form takeTypedValues sends, so one model
    // setter parses both; for example, value 350 arrives as "350".
    const auto track = [this](TimeOutSpinBox* box, SettingsDialogModel::TimeOutBox which) {
        connect(box, &QSpinBox::valueChanged, this,
                [this, which](int value) { m_model.setTimeOutText(which, QString::number(value)); });
    };
    track(spTimeOutProtokol, SettingsDialogModel::ProtokolBox);
    track(spTimeOutRead, SettingsDialogModel::ReadBox);
    track(spTimeOutWrite, SettingsDialogModel::WriteBox);
    connect(cmbReportList, &QComboBox::currentIndexChanged, &m_model,
            &SettingsDialogModel::selectReport);
    connect(repDesign, &QToolButton::clicked, &m_model, &SettingsDialogModel::designReport);
    connect(btnRepRefresh, &QToolButton::clicked, &m_model,
            &SettingsDialogModel::refreshReportList);
    connect(cbexVTDFolderPath, &QComboBox::currentIndexChanged, &m_model,
            &SettingsDialogModel::selectFolder);
    connect(btnRefresh, &QToolButton::clicked, &m_model, &SettingsDialogModel::refreshFileList);
    // textEdited fires only for the operator's edits, not for setText in showModelState.
    connect(edExtraPorts, &QLineEdit::textEdited, &m_model,
            &SettingsDialogModel::setExtraPortsText);
    // currentTextChanged covers both choosing a list entry and typing a name.
    connect(cbCodePage, &QComboBox::currentTextChanged, &m_model,
            &SettingsDialogModel::setCodePage);
    connect(cbSendBugReport, &QCheckBox::toggled, &m_model, &SettingsDialogModel::setSendReport);
    connect(cbReplyPaced, &QCheckBox::toggled, &m_model, &SettingsDialogModel::setReplyPaced);
    // Apply goes through btnApplyClick rather than straight to the model, so typed values are
    // taken first.
    connect(btnApply, &QPushButton::clicked, this, &SettingsDialog::btnApplyClick);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    // The model is prepared before Qt's own show handling runs, on every showing of the dialog and
    // not only the first.
    m_model.prepareShow();
    QDialog::showEvent(event);
}

// Shows the model's state; the controls' own change signals are held back,
// as the program setting a control is no operator action.
void SettingsDialog::showModelState()
{
    // Only the controls that the program sets below are blocked; the tool buttons and Apply are
    // never set, so they are left out.
    const QList<QObject*> controls{rgSerial,       spTimeOutProtokol, spTimeOutRead,
                                   spTimeOutWrite, cmbReportList,     cbexVTDFolderPath,
                                   edExtraPorts,   cbCodePage,        cbSendBugReport,
                                   cbReplyPaced};
    // Each blocker lives until the function returns, so every setter below runs silent; on return,
    // each control gets back the blocking state it had before.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(controls.size());
    for (QObject* control : controls)
        blockers.emplace_back(control);

    // No button has an id outside the names list, so such a port type leaves the radio buttons as
    // they were; checking one button unchecks the others in the exclusive group.
    if (QAbstractButton* button = rgSerial->button(m_model.portType()))
        button->setChecked(true);
    spTimeOutProtokol->setValue(m_model.timeOut(SettingsDialogModel::ProtokolBox));
    spTimeOutRead->setValue(m_model.timeOut(SettingsDialogModel::ReadBox));
    spTimeOutWrite->setValue(m_model.timeOut(SettingsDialogModel::WriteBox));

    // Both lists are cleared and refilled from the model each time, so entries the model no longer
    // holds disappear.
    cmbReportList->clear();
    cmbReportList->addItems(m_model.reports());
    cmbReportList->setCurrentIndex(m_model.reportIndex());

    cbexVTDFolderPath->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const FolderEntry& entry : m_model.folders()) {
        cbexVTDFolderPath->addItem(folderIcon, entry.text);
        // The indent goes on the entry just added (count() - 1); IndentedItemDelegate draws an
        // entry with indent 2 at 24 pixels in.
        cbexVTDFolderPath->setItemData(cbexVTDFolderPath->count() - 1, entry.indent,
                                       IndentedItemDelegate::IndentRole);
    }
    cbexVTDFolderPath->setCurrentIndex(m_model.folderIndex());

    edExtraPorts->setText(m_model.extraPortsText());
    // On this editable combo box, setCurrentText sets the edit text, so a name that is not in the
    // list is still shown.
    cbCodePage->setCurrentText(m_model.codePage());
    cbSendBugReport->setChecked(m_model.sendReport());
    cbReplyPaced->setChecked(m_model.replyPaced());
}

// Typed text that has not yet been turned into a value (the box still has
// the focus) counts as it would on leaving the box.
void SettingsDialog::takeTypedValues()
{
    m_model.setTimeOutText(SettingsDialogModel::ProtokolBox, spTimeOutProtokol->text());
    m_model.setTimeOutText(SettingsDialogModel::ReadBox, spTimeOutRead->text());
    m_model.setTimeOutText(SettingsDialogModel::WriteBox, spTimeOutWrite->text());
    m_model.setExtraPortsText(edExtraPorts->text());
    m_model.setCodePage(cbCodePage->currentText());
}

void SettingsDialog::btnApplyClick()
{
    // Typed values must reach the model before apply; on failure the dialog stays open and the
    // controls show the model's state again.
    takeTypedValues();
    if (m_model.apply())
        accept();
    else
        showModelState();
}
