#pragma once
#include "app/EnablingRules.h"
#include "core/LinkControl.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class AppCore;
class MainWindowFileOperations;
class ReaderFileOperations;
class LogView;
class MainWindowClickLabel;
class MainWindowGridDelegate;
class MainWindowNavigator;
class MainWindowReport;
class MainWindowUpdate;
class MainWindowPortBox;
class MainWindowStatusBar;
class OperatorQuestions;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class TForm3;
class TForm4;
class TForm5;
class TForm2;
class TForm6;
class TForm14;

// The main window "VEK02 simple programator". It holds the controls, keeps the
// program's handler names and forwards them to the application core; the
// state behind the controls lives in the core.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(AppCore& core, OperatorQuestions& questions, QWidget* parent = nullptr);
    ~TForm1() override;

    // --- enabling rules ------------------------------------------------------
    // Recomputes the main buttons from the selected reader row and the card
    // table, as reported by the enabling-inputs source.
    void UpdateBtnState();
    void UpdateBtnState(const EnablingInputs& inputs);
    // Where UpdateBtnState() gets its inputs; until the tables are bound it
    // sees no reader and an empty card table.
    void setEnablingInputsSource(std::function<EnablingInputs()> source);
    // "Rename file", "Remove file" and the note field together.
    void SetMainFileBtn(bool enabled);
    // Text and place of the active-folder label.
    void initLabel();
    // The reader table's current row changed: the "Set parameters" caption
    // turns navy for a row with parameters set for change, the buttons are
    // recomputed and the card grid's scroll bar is refreshed.
    void readerRowChanged(bool changeParam);
    // The card table's current row changed.
    void cardRowChanged(bool cardTableOpen, bool cardNoSavedHasValue);

    bool autoScrollRefresh() const;

    // --- controls by object name ("btnReadVEK", "Savereadcards1", ...) ----------
    void setControlEnabled(const QString& name, bool enabled);
    bool isControlEnabled(const QString& name) const;
    // Button, label or menu item caption.
    void setControlCaption(const QString& name, const QString& caption);
    // The port box's items and the selected one (-1: none), without a select event.
    void setPortItems(const QStringList& items, int selected);
    QString portBoxText() const;

    // --- displays other parts drive --------------------------------------------
    LogView* logView() const { return m_memo; }
    QProgressBar* progressBar() const;
    MainWindowStatusBar* statusPanels() const { return m_statusBar; }
    QTableView* cardGrid() const { return m_cardGrid; }
    QTableView* readerGrid() const { return m_readerGrid; }
    // The grids' drawing; the table binding gives them the row values.
    MainWindowGridDelegate* cardGridDelegate() const;
    MainWindowGridDelegate* readerGridDelegate() const;
    MainWindowNavigator* cardNavigator() const { return m_cardNavigator; }
    MainWindowNavigator* readerNavigator() const { return m_readerNavigator; }
    QMenu* popupSaveRead() const { return m_ppSaveRead; }
    QMenu* popupWriteAll() const { return m_ppWriteAll; }
    QMenu* popupDelAll() const { return m_ppDelAll; }
    TForm3* settingsDialog() const { return m_settingsDialog; }
    TForm5* setParamsDialog() const { return m_setParamsDialog; }
    // "Change card", made at its first use (TForm1_cardEdit.cpp).
    TForm2* changeCardDialog();
    // "Set functions" and "Auto-fill person", made at their first use and kept,
    // so they show what they showed last (TForm1_cardCommands.cpp).
    TForm14* setFunctionsDialog();
    TForm6* autoFillPersonDialog();

public slots:
    // --- TForm1_fileOperations.cpp
    void btnNewVTDClick();
    void btnRenameVTDClick();
    void btnRemoveVTDClick();
    void btnRestoreCardsClick();
    void txtVEKSerialClick();
    void txtNoteClick();
    // --- TForm1_handlers.cpp
    void SearchBox1Change(const QString& text);
    void SearchBox1InvokeSearch();
    void cbSearchField1Select(int index);
    void SearchBox2Change(const QString& text);
    void SearchBox2InvokeSearch();
    void cbSearchField2Select(int index);
    void cbCompareClick();
    void CRDBGrid1DblClick(const QModelIndex& index);
    void btnChangeParamsClick();
    void btnUpdateCardsClick();
    void lblLastCardIDClick();
    void Settings1Click();
    void Refresh1Click();
    void Exit1Click();
    void Abaout1Click();
    void Selectcardsforupdate1Click();
    void Deselectcardsforupdate1Click();
    void WriteALLcards1Click();
    void UnSetwriteALLcards1Click();
    void SelectcardsfordeleteClick();
    void DeselectALLcardstodeleteset1Click();
    // --- TForm1_exchange.cpp
    void btnSaveAsClick();
    void btnImportAsClick();
    void btnSmplAppendClick();
    // --- TForm1_cardCommands.cpp
    void btnAutoFillPersonClick();
    void btnDelCardClick();
    void btnChangeFunctionClick();
    // --- TForm1_report.cpp
    void btnPrintClick();
    // "Design report" of the Settings dialog: `reportFile` is the chosen template (full path) or empty.
    void repDesignClick(const QString& reportFile);
    // --- TForm1_link.cpp
    void cbPortDropDown();
    void cbPortSelect(int index);
    void btnScanPortClick();
    void btnFindVEKClick();
    void btnGetParamsClick();
    void btnReadVEKClick();
    void btnReadVEKFuncClick();
    void Savereadcards1Click();
    void Savereadcardsandfunctions1Click();
    void Clearreadcards1Click();
    // --- TForm1_menus.cpp
    void btnSaveReadCardsClick();
    void btnWriteAllCardsClick();
    void btnToSelForDelClick();
    // --- TForm1_cardEdit.cpp
    void btnChangeCardClick();
    // --- TForm1_update_on.cpp or TForm1_update_off.cpp (as the build chooses)
    void Checkfornewversion1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, one group at a time.
    void createVekDataGroup(QWidget* client);
    void createCardTableGroup(QWidget* client);
    void createPortGroup(QWidget* client);
    void createParamsGroup(QWidget* client);
    void createCardsGroup(QWidget* client);
    void createInfoGroup(QWidget* client);
    void createMainMenu();
    void createPopupMenus();
    void connectCore();
    // The update check, or in a build without it the menu item saying so.
    void createUpdateCheck();
    // The core's link operations report to this window while it lives.
    void connectLink();
    void disconnectLink();
    // Fills the port list and preselects the last used port, once.
    void fillPortList();
    void startBlinking();

    // Placement of the groups in the client area and the resize rules.
    void placeClientArea();
    void applyLogWidthRule();
    void applyMaximizedGeometry();
    void placeActiveFolderLabel();
    void openPopupBelow(QMenu* menu, QPushButton* button);
    void refreshCardGridScrollBar();

    // The reader file operations, made at their first use.
    ReaderFileOperations& fileOperations();

    AppCore& m_core;
    OperatorQuestions& m_questions;
    MainWindowFileOperations* m_fileOperations = nullptr; // child of the window
    MainWindowReport* m_report = nullptr;                 // child of the window
    TForm4* m_about = nullptr;                            // child of the window
    MainWindowUpdate* m_update = nullptr;                 // child of the window; none when built without
    std::function<EnablingInputs()> m_enablingInputs;
    bool m_shownOnce = false;
    bool m_portListFilled = false;

    QWidget* m_client = nullptr;
    QGroupBox* m_groupVekData = nullptr;  // GroupBox3
    QGroupBox* m_groupCardTable = nullptr; // GroupBox8
    QGroupBox* m_groupPort = nullptr;     // GroupBox1
    QGroupBox* m_groupParams = nullptr;   // GroupBox4
    QGroupBox* m_groupCards = nullptr;    // GroupBox2
    QGroupBox* m_groupInfo = nullptr;     // GroupBox7
    LogView* m_memo = nullptr;
    MainWindowStatusBar* m_statusBar = nullptr;

    QLabel* m_lbl1 = nullptr;
    QLabel* m_lblActiveFolder = nullptr;
    QTimer* m_ownBlinkTimer = nullptr; // only when the core has no BlinkTimer

    QTableView* m_readerGrid = nullptr;
    QTableView* m_cardGrid = nullptr;
    MainWindowNavigator* m_readerNavigator = nullptr;
    MainWindowNavigator* m_cardNavigator = nullptr;
    QLineEdit* m_searchBox1 = nullptr;
    QLineEdit* m_searchBox2 = nullptr;
    QComboBox* m_searchField1 = nullptr;
    QComboBox* m_searchField2 = nullptr;
    QCheckBox* m_cbCompare = nullptr;
    MainWindowPortBox* m_cbPort = nullptr;

    QPushButton* m_btnScanPort = nullptr;
    QPushButton* m_btnChangeParams = nullptr;
    QPushButton* m_btnSaveReadCards = nullptr;
    QPushButton* m_btnWriteAllCards = nullptr;
    QPushButton* m_btnToSelForDel = nullptr;
    QPushButton* m_btnDelCard = nullptr;
    QPushButton* m_btnChangeFunction = nullptr;
    QPushButton* m_btnRenameVTD = nullptr;
    QPushButton* m_btnRemoveVTD = nullptr;
    MainWindowClickLabel* m_txtNote = nullptr;

    QAction* m_autoScrollRefresh = nullptr;
    // The controls the link operations enable and caption (QWidget or QAction).
    QHash<LinkControl, QObject*> m_linkControls;
    // The buttons the enabling rules decide, with the rule's member.
    QList<std::pair<bool EnabledButtons::*, QPushButton*>> m_ruledButtons;
    QMenu* m_ppSaveRead = nullptr;
    QMenu* m_ppWriteAll = nullptr;
    QMenu* m_ppDelAll = nullptr;
    TForm3* m_settingsDialog = nullptr;
    TForm5* m_setParamsDialog = nullptr;
    TForm2* m_changeCardDialog = nullptr;
    TForm14* m_setFunctionsDialog = nullptr; // child of the window
    TForm6* m_autoFillPersonDialog = nullptr; // child of the window
    // The IDs of the card rows selected in the card grid (TForm1_write.cpp).
    QList<int> selectedCardIds() const;
};
