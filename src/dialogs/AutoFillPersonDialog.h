#pragma once
#include "data/AutoFillPerson.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Table;

// "Auto-fill person": numbered person names into a run of card rows from the
// current one on. OK (`BitBtn1`) hands the boxes' values to `fill` (the
// core's card commands) and closes the dialog with OK whatever came of it;
// the window saves the card table afterwards. `cards` gives the current ID.
// The program's own name for this window stays its objectName: "TForm6" (TForm6).
class AutoFillPersonDialog : public QDialog {
    Q_OBJECT
public:
    using Fill = std::function<AutoFillResult(const AutoFillRequest&)>;
    AutoFillPersonDialog(const Table& cards, Fill fill, QWidget* parent = nullptr);

    QLineEdit* edNoOfRecords = nullptr;
    QLabel* Label5 = nullptr; // the ID of the current row
    QLineEdit* edStartNumber = nullptr;
    QLineEdit* edPrefix = nullptr;
    QSpinBox* seRepeater = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Table& m_cards;
    Fill m_fill;
};
