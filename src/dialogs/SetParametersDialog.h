#pragma once
#include <QDialog>
#include <functional>

class OperatorQuestions;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Table;

// "Set parameters": edits the parameters of the reader table's current row.
// "OK - Send" checks the free protocols and the master card, puts the values
// into the row and hands over to `onSend` (the window writes them into an
// online reader or stores them for an offline one). Cancel leaves the row as
// it was.
// The program's own name for this window stays its objectName: "TForm5" (TForm5).
class SetParametersDialog : public QDialog {
    Q_OBJECT
public:
    SetParametersDialog(Table& readers, OperatorQuestions& questions, QWidget* parent = nullptr);

    // Called after the checks with the row's values in place; `online` when
    // the row's `Status` is "ONLINE".
    std::function<void(bool online)> onSend;

    // "Basic"
    QTabWidget* PageControl1 = nullptr;
    QComboBox* cbASAdr = nullptr;
    QComboBox* cbRelayT = nullptr;
    QComboBox* cbREX = nullptr;
    // "Advanced"
    QCheckBox* cbRcvOpenDoor = nullptr;
    QLineEdit* edFree[4] = {};
    // "Security"
    QLineEdit* edMasterCard = nullptr;
    // "Additional": each group stores 0 for its first choice and 1 for its second.
    QButtonGroup* rgIsStandalone = nullptr;
    QButtonGroup* rgDevMode = nullptr;
    QButtonGroup* rgDevModeMSB = nullptr;
    QGroupBox* gbDevModeMSB = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnSendParams = nullptr;
    QPushButton* BitBtn1 = nullptr;

    static constexpr int AdditionalTab = 3;

    void btnSendParamsClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void rgDevModeChange();
    void edMasterCardChange(const QString& text);
    void loadRow();
    void storeRow();

    Table& m_readers;
    OperatorQuestions& m_questions;
};
