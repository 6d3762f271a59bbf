#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class SettingsDialogModel;
class TimeOutSpinBox;

// The Settings dialog: a view of SettingsDialogModel, which holds the state,
// reads and writes the file and signals what was applied. Closing by the
// close box applies nothing. Controls carry their names as object names.
// The program's own name for this window stays its objectName: "Form3" (TForm3).
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(SettingsDialogModel& model, QWidget* parent = nullptr);

    SettingsDialogModel& model() { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createPortTypeGroup();
    QWidget* createTimeOutGroup();
    QWidget* createReportGroup();
    QWidget* createOtherGroup();
    void connectControls();
    void showModelState();
    void takeTypedValues();
    void btnApplyClick();

    SettingsDialogModel& m_model;

    QButtonGroup* rgSerial = nullptr;
    TimeOutSpinBox* spTimeOutProtokol = nullptr;
    TimeOutSpinBox* spTimeOutRead = nullptr;
    TimeOutSpinBox* spTimeOutWrite = nullptr;
    QComboBox* cmbReportList = nullptr;
    QToolButton* repDesign = nullptr;
    QToolButton* btnRepRefresh = nullptr;
    QComboBox* cbexVTDFolderPath = nullptr;
    QToolButton* btnRefresh = nullptr;
    QLineEdit* edExtraPorts = nullptr;
    QComboBox* cbCodePage = nullptr;
    QCheckBox* cbSendBugReport = nullptr;
    QCheckBox* cbReplyPaced = nullptr;
    QPushButton* btnApply = nullptr;
};
