/*
 * Connects the main window's two grids and its displays to the core's tables. The constructor
 * makes a grid model for each table and hands each grid to bindGrid, which puts a sorting proxy
 * between them, keeps the grid's current row and the table's current row in step in both
 * directions, and sorts when a column title is clicked. bindCoreSignals then routes the core's
 * signals to the progress bar, status bar, buttons and labels, and tells the core when a search
 * box has focus. The compare check box drives the card model's compare mode and
 * refreshDifferingSlots, which collects the ids of the slots that differ after the link's last
 * read.
 */
#include "app/MainWindowTables.h"

#include "app/CardGridModel.h"
#include "app/GridSortProxyModel.h"
#include "app/MainWindowGridDelegate.h"
#include "app/MainWindowNavigator.h"
#include "app/MainWindowStatusBar.h"
#include "app/ReaderGridModel.h"
#include "app/MainWindow.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "data/ReaderTable.h"
#include "data/Table.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

MainWindowTables::MainWindowTables(MainWindow& form, AppCore& core) : QObject(&form), m_form(form), m_core(core)
{
    CoreTables& tables = m_core.tables();
    // Both models have this object as their Qt parent, so they live exactly as long as the
    // binding.
    m_cardModel = new CardGridModel(tables.tblCards(), this);
    m_readerModel = new ReaderGridModel(tables.tblVEKReaders(), this);
    bindGrid(m_form.cardGrid(), m_cardModel);
    bindGrid(m_form.readerGrid(), m_readerModel);
    // The navigators attach after bindGrid has given each grid its proxy model and, with it, a new
    // selection model.
    m_form.cardNavigator()->attach(m_form.cardGrid());
    m_form.readerNavigator()->attach(m_form.readerGrid());

    // The delegate may be absent. When present, it reads each card row through the model and asks
    // the model whether compare mode is on.
    if (MainWindowGridDelegate* cards = m_form.cardGridDelegate()) {
        cards->setCardRows([this](int row) { return m_cardModel->cardRow(row); },
                           [this] { return m_cardModel->compareCards(); });
    }
    if (MainWindowGridDelegate* readers = m_form.readerGridDelegate())
        readers->setReaderRows([this](int row) { return m_readerModel->readerRow(row); });
    QCheckBox* compare = m_form.compareBox();
    // The model starts from the box's present state, because toggled fires only on later changes.
    m_cardModel->setCompareCards(compare->isChecked());
    connect(compare, &QCheckBox::toggled, m_cardModel, &CardGridModel::setCompareCards);
    // Connected after the model's own slot, so the refresh runs once the model already has the new
    // compare state; with compare off, the refresh clears the set.
    connect(compare, &QCheckBox::toggled, this, &MainWindowTables::refreshDifferingSlots);

    bindCoreSignals();
}

// Without this the core's focus flag could stay true if a search box still had focus when the
// window went away.
MainWindowTables::~MainWindowTables()
{
    // The core outlives the window.
    m_core.tables().setSearchBoxFocused(false);
}

void MainWindowTables::bindGrid(QTableView* grid, TableGridModel* model)
{
    // This is the header-only model the grid was built with. It is deleted only when the grid owns
    // it, and through deleteLater the deletion waits for the event loop.
    QAbstractItemModel* placeholder = grid->model();
    // The grid shows the table through a sorting proxy: rows are mapped both
    // ways between the grid's order and the table's.
    auto* sorted = new GridSortProxyModel(this);
    sorted->setSourceModel(model);
    grid->setModel(sorted);
    if (placeholder && placeholder->parent() == grid)
        placeholder->deleteLater();
    MainWindowGridColumns::applyWidths(*grid, model->columns());

    // The grid's current row follows the table's, and a row the operator
    // picks becomes the table's current row (which runs its row-change reaction).
    connect(model, &TableGridModel::tableCurrentRowMoved, grid, [grid, model, sorted](int row) {
        // A negative row means the table has no current row, so the grid drops its current index.
        QItemSelectionModel* selection = grid->selectionModel();
        if (row < 0) {
            selection->clearCurrentIndex();
            return;
        }
        // Keeps the column of the current cell, or column 0 when there is none (column -1 becomes
        // 0).
        const int column = qMax(0, selection->currentIndex().column());
        const QModelIndex target = sorted->mapFromSource(model->index(row, column));
        // This guard ends the round trip. Example: the table moves to record 5 (source row 4),
        // shown at grid row 2. setCurrentIndex fires currentRowChanged, whose handler maps back to
        // row 4, sees that recNo 5 equals 4 + 1, and moves nothing.
        if (!target.isValid() || selection->currentIndex().row() == target.row())
            return;
        selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grid->scrollTo(target);
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
            [model, sorted](const QModelIndex& current) {
                const QModelIndex row = sorted->mapToSource(current);
                // Records count from 1 and source rows from 0, so grid source row 0 is record 1.
                // The move happens only while attached and only to a different record.
                if (row.isValid() && model->isAttached() && model->table().recNo() != row.row() + 1)
                    model->table().moveToRecNo(row.row() + 1);
            });

    // A left click on a column title sorts by that column (Shift adds, Ctrl removes a key).
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, sorted, [grid, sorted](int column) {
        sorted->titleClicked(column, QGuiApplication::keyboardModifiers());
        // A key column is widened where its title with the arrow would be cut off.
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        for (const SortKey& key : sorted->sortKeys().keys()) {
            const QString title = sorted->headerData(key.column, Qt::Horizontal).toString();
            // A column only grows, never shrinks. Example: a title 60 px wide in a 50 px column
            // sets the width to 72 (60 + 12 for the arrow).
            grid->setColumnWidth(key.column,
                                 qMax(grid->columnWidth(key.column), metrics.horizontalAdvance(title) + 12));
        }
        // Brings the current row back into view after the rows were reordered.
        grid->scrollTo(grid->currentIndex());
    });
}

void MainWindowTables::bindCoreSignals()
{
    CoreTables& tables = m_core.tables();
    const QList<QWidget*> searchBoxes = m_form.searchBoxes();
    // The flag is true only when the widget that now has focus is one of the search boxes captured
    // here. When focus leaves the application, now is null and the flag is false.
    connect(qApp, &QApplication::focusChanged, this, [this, searchBoxes](QWidget*, QWidget* now) {
        m_core.tables().setSearchBoxFocused(now && searchBoxes.contains(now));
    });
    m_form.setWindowStateSource([this] { return m_core.windowState(); });

    connect(&tables, &CoreTables::gridsAttached, this, [this](bool attached) {
        m_readerModel->setAttached(attached);
        m_cardModel->setAttached(attached);
    });
    QProgressBar* progress = m_form.progressBar();
    connect(&tables, &CoreTables::progressMaxChanged, m_form.statusPanels(), &MainWindowStatusBar::setProgressMaximum);
    connect(&tables, &CoreTables::progressStepped, progress,
            [progress] { progress->setValue(qMax(progress->minimum(), progress->value()) + 1); });
    connect(&tables, &CoreTables::progressPositionChanged, progress, &QProgressBar::setValue);
    connect(&tables, &CoreTables::updateBtnStateRequested, &m_form, qOverload<>(&MainWindow::UpdateBtnState));
    connect(&tables, &CoreTables::mainFileBtnChanged, &m_form, &MainWindow::SetMainFileBtn);
    connect(&tables, &CoreTables::readerRowChanged, &m_form, &MainWindow::readerRowChanged);
    // Operation notices are passing notices: they leave the progress panel after the status bar's
    // interval or when the next notice comes.
    connect(&tables, &CoreTables::operationNotice, m_form.statusPanels(), &MainWindowStatusBar::showPassingNotice);
    connect(&tables, &CoreTables::cardRowButtonsEnabled, &m_form,
            [this](bool enabled) { m_form.cardRowChanged(m_core.tables().tblCards().isOpen(), enabled); });
    QLabel* lastCardId = m_form.lastCardIdLabel();
    // Filled now because the connection below only carries later changes.
    lastCardId->setText(tables.lastCardIdText());
    connect(&tables, &CoreTables::lastCardIdChanged, lastCardId, &QLabel::setText);

    // The slots the last read found differing follow the read and the saves.
    LinkOperations& link = m_core.link();
    connect(&link, &LinkOperations::operationFinished, this, &MainWindowTables::refreshDifferingSlots);
    connect(&link, &LinkOperations::readResultSavable, this, &MainWindowTables::refreshDifferingSlots);
    connect(&tables.tblCards(), &Table::rowsReset, this, &MainWindowTables::refreshDifferingSlots);

    // The serial number and note fields show the selected reader row.
    Table& readers = tables.tblVEKReaders();
    connect(&readers, &Table::currentRowMoved, this, &MainWindowTables::showReaderFields);
    connect(&readers, &Table::rowChanged, this, &MainWindowTables::showReaderFields);
    connect(&readers, &Table::rowsReset, this, &MainWindowTables::showReaderFields);
}

void MainWindowTables::refreshDifferingSlots()
{
    QSet<int> ids;
    // With compare off the set stays empty, which clears any marks.
    if (m_cardModel->compareCards()) {
        // Without a read to compare, there are no differences and the set stays empty.
        if (const auto differences = m_core.link().readDifferences()) {
            for (const SlotDifference& d : *differences)
                ids.insert(d.id);
        }
    }
    m_cardModel->setDifferingSlots(std::move(ids));
}

void MainWindowTables::showReaderFields()
{
    const Table& readers = m_core.tables().tblVEKReaders();
    // The serial and note stay blank while the reader table is empty or a loading is in progress.
    const bool any = !readers.isEmpty() && !m_core.loadingInProgress();
    m_form.serialLabel()->setText(any ? readers.asText(ReaderField::VEKSerial) : QString());
    m_form.noteLabel()->setText(any ? readers.asText(ReaderField::Note) : QString());
}
