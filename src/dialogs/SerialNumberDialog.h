#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Input new serial number": up to six digits. OK stays unavailable while the
// box is empty, so the number can only change to one the operator typed.
// The program's own name for this window stays its objectName: "TForm8" (TForm8).
class SerialNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit SerialNumberDialog(QWidget* parent = nullptr);

    // Read after the dialog closed with OK.
    qint32 aNewVEKSN() const { return m_aNewVEKSN; }

    QLineEdit* Edit1 = nullptr;
    QPushButton* okButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    void accept() override;

private:

    qint32 m_aNewVEKSN = 0;
};
