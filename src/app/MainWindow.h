#pragma once
#include "presenter/MainWindowPresenter.h"
#include "presenter/OperationPresenter.h"
#include "link/Operation.h"

#include <QMainWindow>
#include <functional>

class AppCore;
class CardExchange;
class MainWindowFileOperations;
class MainWindowFileViewer;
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
struct ProgressBarView;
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
class QValidator;
class SettingsDialog;
class AboutDialog;
class SetParametersDialog;
class ChangeCardDialog;
class AutoFillPersonDialog;
class SetFunctionsDialog;

// The main window "VEK02 simple programator". It holds the controls, keeps the
// program's handler names and forwards them to the application core; the
// state behind the controls lives in the core.
// The program's own name for this window stays its objectName: "Form1" (TForm1).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppCore& core, OperatorQuestions& questions, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- presentation of the state (MainWindowPresenter) ---------------------
    // Recomputes the main buttons from the selected reader row and the card
    // table, as reported by the window-state source.
    void UpdateBtnState();
    void UpdateBtnState(const WindowState& state);
    // Where UpdateBtnState() gets the state; until the tables are bound it
    // sees no reader and an empty card table.
    void setWindowStateSource(std::function<WindowState()> source);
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
    QCheckBox* compareBox() const { return m_cbCompare; }
    QList<QWidget*> searchBoxes() const;
    QLabel* lastCardIdLabel() const;
    QLabel* serialLabel() const;
    QLabel* noteLabel() const;
    QAction* refreshAction() const { return m_refresh; }
    QMenu* popupSaveRead() const { return m_ppSaveRead; }
    QMenu* popupWriteAll() const { return m_ppWriteAll; }
    QMenu* popupDelAll() const { return m_ppDelAll; }
    SettingsDialog* settingsDialog() const { return m_settingsDialog; }
    SetParametersDialog* setParamsDialog() const { return m_setParamsDialog; }
    // "Change card", made at its first use.
    ChangeCardDialog* changeCardDialog();
    // "Set functions" and "Auto-fill person", made at their first use and kept,
    // so they show what they showed last.
    SetFunctionsDialog* setFunctionsDialog();
    AutoFillPersonDialog* autoFillPersonDialog();

public slots:
    // The handlers, all in MainWindow_handlers.cpp, group by group.
    // "VEK data table"
    void btnNewVTDClick();
    void btnRenameVTDClick();
    void btnRemoveVTDClick();
    void SearchBox1Change(const QString& text);
    void SearchBox1InvokeSearch();
    void cbSearchField1Select(int index);
    // "VEK card table"
    void btnSaveAsClick();
    void btnImportAsClick();
    void btnSmplAppendClick();
    void btnRestoreCardsClick();
    void btnAutoFillPersonClick();
    void btnPrintClick();
    void SearchBox2Change(const QString& text);
    void SearchBox2InvokeSearch();
    void cbSearchField2Select(int index);
    void cbCompareClick();
    void CRDBGrid1DblClick(const QModelIndex& index);
    // "Select COM Port"
    void cbPortDropDown();
    void cbPortSelect(int index);
    void btnScanPortClick();
    void btnFindVEKClick();
    // "Operations with parameters"
    void btnGetParamsClick();
    void btnChangeParamsClick();
    // "Operations with cards" and the menus of its "+" buttons
    void btnReadVEKClick();
    void btnSaveReadCardsClick();
    void Savereadcards1Click();
    void Savereadcardsandfunctions1Click();
    void Clearreadcards1Click();
    void btnUpdateCardsClick();
    void btnWriteAllCardsClick();
    void Selectcardsforupdate1Click();
    void Deselectcardsforupdate1Click();
    void WriteALLcards1Click();
    void UnSetwriteALLcards1Click();
    void Markdifferencesforupdate1Click();
    void btnReadVEKFuncClick();
    void btnChangeCardClick();
    void btnDelCardClick();
    void btnChangeFunctionClick();
    void btnToSelForDelClick();
    void SelectcardsfordeleteClick();
    void DeselectALLcardstodeleteset1Click();
    // "VEK info"
    void lblLastCardIDClick();
    void txtVEKSerialClick();
    void txtNoteClick();
    // Main menu
    void Settings1Click();
    // "Design report" of the Settings dialog: `reportFile` is the chosen template (full path) or empty.
    void repDesignClick(const QString& reportFile);
    void Checkfornewversion1Click();
    void Refresh1Click();
    void Exit1Click();
    void Abaout1Click();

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
    // What the presenter decided, applied (MainWindow_presentation.cpp): the
    // caption colour of "Set parameters", the progress bar.
    void showChangeParamsCaption(bool pending);
    void showProgressBar(const ProgressBarView& view);
    void createMainMenu();
    void createPopupMenus();
    // Shortcuts, Tab out of the grids and Ctrl+F (MainWindow_keys.cpp).
    void createKeys();
    void focusSearchBox();
    // Accessible names of the controls whose text does not give one (MainWindow_names.cpp).
    void nameControls();
    void connectCore();
    // The update check, or in a build without it the menu item saying so
    // (MainWindow_update_on.cpp or MainWindow_update_off.cpp, as the build chooses).
    void createUpdateCheck();
    void checkForNewVersion();
    // The core's link operations report to this window while it lives.
    void connectLink();
    // The run under way over the progress panel, timed by the clock panel's clock.
    void showRunProgress();
    // After "Read All Cards": the summary of the slots that differ from the file.
    void showReadDifferences();
    void disconnectLink();
    // Caption, enabled state and abort hint of the button of the report's operation.
    void applyOperationReport(OperationReport report);
    void showRunningOperationFor();
    // The button that starts `operation`; nullptr for one without a button here.
    QPushButton* operationButton(Operation operation) const;
    // Fills the port list and preselects the last used port, once.
    void fillPortList();
    void startBlinking();
    // The interface scan, except at the end of start-up with "offline" chosen.
    void scanPort();
    void openSetParameters();

    // Placement of the groups in the client area and the resize rules.
    void placeClientArea();
    void applyLogWidthRule();
    void applyMaximizedGeometry();
    void placeActiveFolderLabel();
    void openPopupBelow(QMenu* menu, QPushButton* button);
    void refreshCardGridScrollBar();

    // The reader file operations, made at their first use.
    ReaderFileOperations& fileOperations();
    // The card commands with the card grid's selection (MainWindow_cards.cpp).
    QList<int> selectedCardIds() const;
    void changeCard();
    void changeCardAt(const QModelIndex& index);
    void updateCards();
    void autoFillPerson();
    void setFunctions();
    CardExchange& exchange();

    AppCore& m_core;
    OperatorQuestions& m_questions;
    MainWindowFileOperations* m_fileOperations = nullptr; // child of the window
    MainWindowReport* m_report = nullptr;                 // child of the window
    MainWindowFileViewer* m_fileViewer = nullptr;         // child of the window, made at its first use
    AboutDialog* m_about = nullptr;                            // child of the window
    MainWindowUpdate* m_update = nullptr;                 // child of the window; none when built without
    std::function<WindowState()> m_windowState;
    bool m_shownOnce = false;
    bool m_portListFilled = false;
    bool m_findInReaders = false; // Ctrl+F goes to the reader grid's search box, else the card grid's

    QWidget* m_client = nullptr;
    QGroupBox* m_groupVekData = nullptr;  // GroupBox3
    QGroupBox* m_groupCardTable = nullptr; // GroupBox8
    QGroupBox* m_groupPort = nullptr;     // GroupBox1
    QGroupBox* m_groupParams = nullptr;   // GroupBox4
    QGroupBox* m_groupCards = nullptr;    // GroupBox2
    QGroupBox* m_groupInfo = nullptr;     // GroupBox7
    LogView* m_memo = nullptr;
    MainWindowStatusBar* m_statusBar = nullptr;
    // A run of many slots that knows its total shows on the progress bar.
    bool m_runShowsOnBar = false;
    // What the run under way has done so far, shown once it comes to its end.
    QString m_runOutcome;
    QTimer* m_runTicker = nullptr; // made at the first run; the run's time once a second
    // The operation under way and the reader it works on.
    Operation m_runningOperation = Operation::None;
    qint64 m_runningSerial = 0;

    QLabel* m_lbl1 = nullptr;
    QLabel* m_lblActiveFolder = nullptr;
    QTimer* m_ownBlinkTimer = nullptr; // only when the core has no BlinkTimer

    QTableView* m_readerGrid = nullptr;
    QTableView* m_cardGrid = nullptr;
    MainWindowNavigator* m_readerNavigator = nullptr;
    MainWindowNavigator* m_cardNavigator = nullptr;
    QLineEdit* m_searchBox1 = nullptr;
    QLineEdit* m_searchBox2 = nullptr;
    // Each search box's digits-only validator, set while its field takes digits only.
    QValidator* m_searchDigits1 = nullptr;
    QValidator* m_searchDigits2 = nullptr;
    QComboBox* m_searchField1 = nullptr;
    QComboBox* m_searchField2 = nullptr;
    QCheckBox* m_cbCompare = nullptr;
    MainWindowPortBox* m_cbPort = nullptr;

    QPushButton* m_btnNewVTD = nullptr;
    QPushButton* m_btnRenameVTD = nullptr;
    QPushButton* m_btnRemoveVTD = nullptr;
    QPushButton* m_btnSaveAs = nullptr;
    QPushButton* m_btnImportAs = nullptr;
    QPushButton* m_btnSmplAppend = nullptr;
    QPushButton* m_btnRestoreCards = nullptr;
    QPushButton* m_btnAutoFillPerson = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnScanPort = nullptr;
    QPushButton* m_btnFindVEK = nullptr;
    QPushButton* m_btnGetParams = nullptr;
    QPushButton* m_btnChangeParams = nullptr;
    QPushButton* m_btnReadVEK = nullptr;
    QPushButton* m_btnSaveReadCards = nullptr;
    QPushButton* m_btnUpdateCards = nullptr;
    QPushButton* m_btnWriteAllCards = nullptr;
    QPushButton* m_btnReadVEKFunc = nullptr;
    QPushButton* m_btnChangeCard = nullptr;
    QPushButton* m_btnDelCard = nullptr;
    QPushButton* m_btnChangeFunction = nullptr;
    QPushButton* m_btnToSelForDel = nullptr;
    MainWindowClickLabel* m_lblLastCardID = nullptr;
    MainWindowClickLabel* m_txtVEKSerial = nullptr;
    MainWindowClickLabel* m_txtNote = nullptr;

    QAction* m_checkForNewVersion = nullptr;
    QAction* m_autoScrollRefresh = nullptr;
    QAction* m_refresh = nullptr;
    QAction* m_saveReadCards = nullptr;             // "Save read cards"
    QAction* m_saveReadCardsAndFunctions = nullptr; // "Save read cards and functions"
    QAction* m_markDifferences = nullptr;           // "Mark differences for update"
    QMenu* m_ppSaveRead = nullptr;
    QMenu* m_ppWriteAll = nullptr;
    QMenu* m_ppDelAll = nullptr;
    SettingsDialog* m_settingsDialog = nullptr;
    SetParametersDialog* m_setParamsDialog = nullptr;
    ChangeCardDialog* m_changeCardDialog = nullptr;
    SetFunctionsDialog* m_setFunctionsDialog = nullptr; // child of the window
    AutoFillPersonDialog* m_autoFillPersonDialog = nullptr; // child of the window
};
