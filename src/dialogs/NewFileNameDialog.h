#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;

// "Input new file name": the new name of the selected reader's file, and
// whether the reader's serial number follows a numeric name.
// The program's own name for this window stays its objectName: "TForm7" (TForm7).
class NewFileNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewFileNameDialog(QWidget* parent = nullptr);

    // Read after the dialog closed with OK.
    QString aNewFN() const { return m_aNewFN; }
    bool aSNChange() const { return m_aSNChange; }

    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // keeps its state from one use to the next

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    void accept() override;

private:

    QString m_aNewFN;
    bool m_aSNChange = true;
};
