#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class Table;

// "Set functions": one function code for many card slots. The R box and the
// function list keep what they show from one opening to the next, so the
// window keeps one dialog object. On OK the code is in `aVEKFuncValue`.
// The program's own name for this window stays its objectName: "TForm14" (TForm14).
class SetFunctionsDialog : public QDialog {
    Q_OBJECT
public:
    // `readers`: the reader table, whose current row's `Status` says online or offline.
    explicit SetFunctionsDialog(const Table& readers, QWidget* parent = nullptr);

    QCheckBox* cbVEKFuncR = nullptr;
    QComboBox* cbVEKFunc = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblOnline = nullptr;
    QLabel* lblOffline = nullptr;
    // The function code chosen, set on OK.
    QString aVEKFuncValue;

    static constexpr int OnlineHeight = 185;
    static constexpr int OfflineHeight = 200;

    void btnSaveClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Table& m_readers;
};
