#pragma once
#include <QObject>

class AppCore;
class CardGridModel;
class QTableView;
class ReaderGridModel;
class TableGridModel;
class MainWindow;

// Binds the main window to the core's tables: the two grids show them with
// their drawing rules and move their current rows, and the window's displays
// (progress bar, labels, buttons) follow what the tables and the loading report.
class MainWindowTables : public QObject {
    Q_OBJECT
public:
    MainWindowTables(MainWindow& form, AppCore& core);
    ~MainWindowTables() override;

    CardGridModel* cardModel() const { return m_cardModel; }
    ReaderGridModel* readerModel() const { return m_readerModel; }

private:
    void bindGrid(QTableView* grid, TableGridModel* model);
    void bindCoreSignals();
    void showReaderFields();
    // In compare mode, the slots the last read found differing from the file.
    void refreshDifferingSlots();

    MainWindow& m_form;
    AppCore& m_core;
    CardGridModel* m_cardModel = nullptr;
    ReaderGridModel* m_readerModel = nullptr;
};
