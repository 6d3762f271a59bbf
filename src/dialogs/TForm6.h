#pragma once
#include <QDialog>

class OperatorQuestions;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Table;

// "Auto-fill person": numbered person names into a run of card rows from the
// current one on. OK (`BitBtn1`) runs the fill and closes the dialog with OK
// whatever came of it; the window saves the card table afterwards.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6(Table& cards, OperatorQuestions& questions, QWidget* parent = nullptr);

    QLineEdit* edNoOfRecords = nullptr;
    QLabel* Label5 = nullptr; // the ID of the current row
    QLineEdit* edStartNumber = nullptr;
    QLineEdit* edPrefix = nullptr;
    QSpinBox* seRepeater = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // The code page of the data file the names go into.
    QString codePage = QStringLiteral("windows-1252");

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Table& m_cards;
    OperatorQuestions& m_questions;
};
