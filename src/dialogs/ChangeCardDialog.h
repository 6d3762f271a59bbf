#pragma once
#include <QDialog>

class CardEditSession;
class CardNumberEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Change card ID: n": edits the card table's current row, through the core's
// CardEditSession that decides what "OK - Send" stores or sends. Offline,
// with "Auto add next record" ticked, a number followed by Enter stores the
// row and loads the next one with the card box empty and focused, so a
// reader that types card numbers fills slot after slot.
// The program's own name for this window stays its objectName: "Form2" (TForm2).
class ChangeCardDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int OnlineHeight = 218;
    static constexpr int OfflineHeight = 248;

    explicit ChangeCardDialog(CardEditSession& session, QWidget* parent = nullptr);
    ~ChangeCardDialog() override;

    CardEditSession& session() { return m_session; }

    QTabWidget* CardPageCtrl = nullptr;
    QWidget* TabSheet1 = nullptr; // "Basic"
    QWidget* TabSheet2 = nullptr; // "Advanced"
    QLineEdit* dbUser = nullptr;
    CardNumberEdit* dbCard = nullptr;
    QCheckBox* cbVEKFuncR = nullptr;
    QComboBox* cbVEKFunc = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblOnline = nullptr;
    QLabel* lblOffline = nullptr;
    // Why an online "OK - Send" was not sent; hidden until one was not.
    QLabel* lblNotSent = nullptr;
    QCheckBox* cbAddNextCard = nullptr;
    QCheckBox* cbFixFunctions = nullptr;

    void btnSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Backtab reach the function boxes on the hidden page too.
    bool focusNextPrevChild(bool next) override;

private:
    void FormShow();
    void InitFormSettings();
    // Enter in the card box with "Auto add next record" ticked.
    void dbCardReturn();
    void cbAddNextCardClick(bool checked);
    void markEdited();
    void showNotSent(const QString& reason);
    // Tab leads from the card number through person, R and function to the
    // buttons, so typing after a Tab never lands on "OK - Send".
    void setKeyboardOrder();
    // The page of CardPageCtrl that holds `widget`; nullptr when none does.
    QWidget* pageOf(const QWidget* widget) const;
    bool takesTabFocus(const QWidget* widget) const;

    CardEditSession& m_session;
    // Loading a row into the controls is no edit.
    bool m_loading = false;
};
