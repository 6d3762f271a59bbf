// Construction of the main window's groups and their controls.
#include "app/MainWindow.h"

#include "app/MainWindowClickLabel.h"
#include "app/MainWindowFlowLayout.h"
#include "app/MainWindowGridDelegate.h"
#include "app/MainWindowGridColumns.h"
#include "app/MainWindowHints.h"
#include "app/MainWindowIcons.h"
#include "app/MainWindowNavigator.h"
#include "app/MainWindowSearchBox.h"
#include "app/MainWindowPortBox.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The one red used by the "+" buttons and the red labels.
const QColor kRed(Qt::red);

QGroupBox* group(QWidget* parent, const char* name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    // Each widget gets its object name from the Latin-1 literal it is given.
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, bool enabled)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(enabled);
    // Auto-default is off, so the button never becomes a default push button.
    b->setAutoDefault(false);
    return b;
}

// Coloured text while enabled; a disabled control keeps the style's grey.
void setTextColor(QWidget* w, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = w->palette();
    // Setting the Inactive group as well keeps the colour when the window loses focus, and leaving
    // out the Disabled group keeps the style's grey.
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    w->setPalette(palette);
}

// The small red "+" buttons that open a pop-up menu.
QPushButton* plusButton(QWidget* parent, const char* name)
{
    // A "+" button starts disabled, bold red and 24 px wide whatever its caption width.
    QPushButton* b = button(parent, name, QStringLiteral("+"), false);
    setTextColor(b, QPalette::ButtonText, kRed);
    QFont font = b->font();
    font.setBold(true);
    b->setFont(font);
    b->setFixedWidth(24);
    return b;
}

QLabel* redLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    setTextColor(label, QPalette::WindowText, kRed);
    return label;
}

// A group's layout must not stop the group from shrinking with the window:
// the groups are placed by the window, and what does not fit is cut off.
void looseLayout(QLayout* layout)
{
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // Example: the margins are 6 px left, 4 px top, 6 px right and 6 px bottom, with 4 px between
    // items.
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
}

QLineEdit* searchBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setPlaceholderText(QStringLiteral("Search"));
    box->setMinimumWidth(140);
    // The search icon sits at the box's trailing end, and its action is named after the box plus
    // "Button" (for example "SearchBox1Button"). The create methods take this as
    // actions().constFirst(), so it must stay the first action added to the box.
    QAction* go = box->addAction(MainWindowIcons::search(), QLineEdit::TrailingPosition);
    go->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    return box;
}

QComboBox* fieldList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    // Item 0 is selected at the start.
    list->setCurrentIndex(0);
    // The width comes from 10 characters plus an icon rather than from the longest item, so a long
    // entry does not widen the row.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(10);
    return list;
}

QTableView* grid(QWidget* parent, const char* name, const QList<GridColumn>& columns)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // A placeholder model that only supplies the column titles. MainWindowTables::bindGrid later
    // replaces it with the sorting proxy and deletes it, because its parent is this view.
    view->setModel(new GridHeaderModel(columns, view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are not edited in place: whole rows are selected, and changes go through the window's
    // commands.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setVisible(false);
    // Every row is 18 px high, and the row number column is hidden.
    view->verticalHeader()->setDefaultSectionSize(18);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setMinimumSectionSize(16);
    // The column widths are set for a compact face.
    QFont font = view->font();
    // One point smaller but not below 7. Example: 9 pt becomes 8 pt and 7.5 pt becomes 7 pt. A
    // font sized in pixels reports -1, which also ends at 7.
    font.setPointSizeF(qMax(7.0, font.pointSizeF() - 1));
    view->setFont(font);
    // The header does not take the view's font by itself here, so it is given the same smaller
    // font.
    view->horizontalHeader()->setFont(font);
    view->setWordWrap(false);
    MainWindowGridColumns::applyWidths(*view, columns);
    view->setItemDelegate(new MainWindowGridDelegate(columns, view));
    return view;
}

// The row of a search box: navigator, box, "by field:" and the field list;
// the caption stays with its list when the row wraps.
MainWindowFlowLayout* searchRow(QWidget* parent, MainWindowNavigator* navigator, QLineEdit* box,
                                QComboBox* fields)
{
    auto* row = new MainWindowFlowLayout;
    row->setSpacing(6);
    row->addWidget(navigator);
    // The search box takes the row's spare width, while its height stays fixed.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(box);
    auto* byField = new QWidget(parent);
    auto* pair = new QHBoxLayout(byField);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(4);
    pair->addWidget(new QLabel(QStringLiteral("by field:"), byField));
    // The list, made with the group as its parent, moves into the byField container so it wraps
    // together with its caption.
    fields->setParent(byField);
    pair->addWidget(fields);
    row->addWidget(byField);
    return row;
}

MainWindowFlowLayout* buttonRow()
{
    auto* row = new MainWindowFlowLayout;
    row->setSpacing(4);
    return row;
}

} // namespace

void MainWindow::createVekDataGroup(QWidget* client)
{
    // The group is kept in the member and in the local box in one statement.
    QGroupBox* box = m_groupVekData = group(client, "GroupBox3", QStringLiteral("VEK data table"));

    // Only "Create file" starts enabled; the other two file buttons start disabled.
    m_btnNewVTD = button(box, "btnNewVTD", QStringLiteral("Create file"), true);
    m_btnRenameVTD = button(box, "btnRenameVTD", QStringLiteral("Rename file"), false);
    m_btnRemoveVTD = button(box, "btnRemoveVTD", QStringLiteral("Remove file"), false);

    m_readerNavigator = new MainWindowNavigator(box);
    m_readerNavigator->setObjectName(QStringLiteral("DBNavigator2"));
    m_searchBox1 = searchBox(box, "SearchBox1");
    m_searchDigits1 = MainWindowSearchBox::digitsValidator(*m_searchBox1);
    m_searchField1 = fieldList(box, "cbSearchField1",
                               {QStringLiteral("File name (*.vtd)"), QStringLiteral("VEK serial"),
                                QStringLiteral("Version"), QStringLiteral("AS address"),
                                QStringLiteral("Relay time"), QStringLiteral("REX function"),
                                QStringLiteral("Master card"), QStringLiteral("Note"),
                                QStringLiteral("NOT Check A-line"), QStringLiteral("Reader mode"),
                                QStringLiteral("Params set for change")});
    // The list has 11 entries and shows 10, so the drop-down scrolls to reach "Params set for
    // change".
    m_searchField1->setMaxVisibleItems(10);

    // The active-folder caption and label at the group's top right; whether
    // they share a line depends on the label's width.
    auto* folderBox = new QWidget(box);
    folderBox->setObjectName(QStringLiteral("ActiveFolderBox"));
    m_lbl1 = redLabel(folderBox, "lbl1", QStringLiteral("Active folder: "));
    m_lblActiveFolder = redLabel(folderBox, "lblActiveFolder", QString());

    m_readerGrid = grid(box, "CRDBGrid2", MainWindowGridColumns::readerColumns());
    // Only one reader row can be selected at a time.
    m_readerGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_readerNavigator->attach(m_readerGrid);

    auto* layout = new QVBoxLayout(box);
    looseLayout(layout);
    MainWindowFlowLayout* buttons = buttonRow();
    buttons->addWidget(m_btnNewVTD);
    buttons->addWidget(m_btnRenameVTD);
    buttons->addWidget(m_btnRemoveVTD);
    // The stretch pushes the active-folder box to the right end of the button row.
    buttons->addStretch();
    buttons->addWidget(folderBox);
    layout->addLayout(buttons);
    layout->addLayout(searchRow(box, m_readerNavigator, m_searchBox1, m_searchField1));
    // Stretch 1 gives the grid all the height left under the two rows.
    layout->addWidget(m_readerGrid, 1);

    connect(m_btnNewVTD, &QPushButton::clicked, this, &MainWindow::btnNewVTDClick);
    connect(m_btnRenameVTD, &QPushButton::clicked, this, &MainWindow::btnRenameVTDClick);
    connect(m_btnRemoveVTD, &QPushButton::clicked, this, &MainWindow::btnRemoveVTDClick);
    connect(m_searchBox1, &QLineEdit::textChanged, this, &MainWindow::SearchBox1Change);
    // Enter and the trailing icon both run the search, while textChanged goes to its own handler.
    MainWindowSearchBox::searchOnEnter(*m_searchBox1, [this] { SearchBox1InvokeSearch(); });
    connect(m_searchBox1->actions().constFirst(), &QAction::triggered, this, &MainWindow::SearchBox1InvokeSearch);
    // activated fires only when the operator picks an entry, not when the code sets the index.
    connect(m_searchField1, &QComboBox::activated, this, &MainWindow::cbSearchField1Select);
}

void MainWindow::createCardTableGroup(QWidget* client)
{
    QGroupBox* box = m_groupCardTable = group(client, "GroupBox8", QStringLiteral("VEK card table"));

    // All of the card table's buttons start disabled.
    m_btnSaveAs = button(box, "btnSaveAs", QStringLiteral("Export As..."), false);
    MainWindowHints::setHint(m_btnSaveAs, MainWindowHints::btnSaveAs());
    m_btnImportAs = button(box, "btnImportAs", QStringLiteral("Import As..."), false);
    MainWindowHints::setHint(m_btnImportAs, MainWindowHints::btnImportAs());
    m_btnSmplAppend = button(box, "btnSmplAppend", QStringLiteral("Add data..."), false);
    MainWindowHints::setHint(m_btnSmplAppend, MainWindowHints::btnSmplAppend());
    m_btnRestoreCards = button(box, "btnRestoreCards", QStringLiteral("Restore..."), false);
    MainWindowHints::setHint(m_btnRestoreCards, MainWindowHints::btnRestoreCards());
    m_btnAutoFillPerson = button(box, "btnAutoFillPerson", QStringLiteral("Auto-fill person"), false);
    m_btnPrint = button(box, "btnPrint", QStringLiteral("Print"), false);

    m_cardNavigator = new MainWindowNavigator(box);
    m_cardNavigator->setObjectName(QStringLiteral("DBNavigator1"));
    m_searchBox2 = searchBox(box, "SearchBox2");
    m_searchDigits2 = MainWindowSearchBox::digitsValidator(*m_searchBox2);
    // Unlike the reader search box, this box gets its validator set, so it accepts only what the
    // digits validator allows.
    m_searchBox2->setValidator(m_searchDigits2);
    m_searchField2 = fieldList(box, "cbSearchField2",
                               {QStringLiteral("ID"), QStringLiteral("Card saved"), QStringLiteral("Card read"),
                                QStringLiteral("Person"), QStringLiteral("R/Card function"),
                                QStringLiteral("Card set for change")});
    m_cbCompare = new QCheckBox(QStringLiteral("Compare cards"), box);
    m_cbCompare->setObjectName(QStringLiteral("cbCompare"));
    MainWindowHints::setHint(m_cbCompare, MainWindowHints::cbCompare());

    m_cardGrid = grid(box, "CRDBGrid1", MainWindowGridColumns::cardColumns());
    // Several card rows can be selected at once; selectedCardIds reads that selection.
    m_cardGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MainWindowHints::setHint(m_cardGrid, MainWindowHints::CRDBGrid1());
    // No options menu on the card grid, not even one inherited from the window.
    m_cardGrid->setContextMenuPolicy(Qt::PreventContextMenu);
    m_cardNavigator->attach(m_cardGrid);
    // The delegate gets no row reader yet, only a compare test taken from the check box.
    cardGridDelegate()->setCardRows({}, [this] { return m_cbCompare->isChecked(); });

    auto* layout = new QVBoxLayout(box);
    looseLayout(layout);
    MainWindowFlowLayout* buttons = buttonRow();
    for (QPushButton* b : {m_btnSaveAs, m_btnImportAs, m_btnSmplAppend, m_btnRestoreCards, m_btnAutoFillPerson, m_btnPrint})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    MainWindowFlowLayout* search = searchRow(box, m_cardNavigator, m_searchBox2, m_searchField2);
    // The compare box joins the search row and wraps with it.
    search->addWidget(m_cbCompare);
    layout->addLayout(search);
    layout->addWidget(m_cardGrid, 1);

    connect(m_btnSaveAs, &QPushButton::clicked, this, &MainWindow::btnSaveAsClick);
    connect(m_btnImportAs, &QPushButton::clicked, this, &MainWindow::btnImportAsClick);
    connect(m_btnSmplAppend, &QPushButton::clicked, this, &MainWindow::btnSmplAppendClick);
    connect(m_btnRestoreCards, &QPushButton::clicked, this, &MainWindow::btnRestoreCardsClick);
    connect(m_btnAutoFillPerson, &QPushButton::clicked, this, &MainWindow::btnAutoFillPersonClick);
    connect(m_btnPrint, &QPushButton::clicked, this, &MainWindow::btnPrintClick);
    connect(m_searchBox2, &QLineEdit::textChanged, this, &MainWindow::SearchBox2Change);
    MainWindowSearchBox::searchOnEnter(*m_searchBox2, [this] { SearchBox2InvokeSearch(); });
    connect(m_searchBox2->actions().constFirst(), &QAction::triggered, this, &MainWindow::SearchBox2InvokeSearch);
    connect(m_searchField2, &QComboBox::activated, this, &MainWindow::cbSearchField2Select);
    connect(m_cbCompare, &QCheckBox::toggled, this, &MainWindow::cbCompareClick);
    // A double click goes to the handler with the clicked index; a click on the title row gives no
    // valid index.
    connect(m_cardGrid, &QTableView::doubleClicked, this, &MainWindow::CRDBGrid1DblClick);
}

void MainWindow::createPortGroup(QWidget* client)
{
    QGroupBox* box = m_groupPort = group(client, "GroupBox1", QStringLiteral("Select COM Port"));
    m_cbPort = new MainWindowPortBox(box);
    m_cbPort->setObjectName(QStringLiteral("cbPort"));
    m_btnScanPort = button(box, "btnScanPort", QStringLiteral("Scan Port"), false);
    m_btnFindVEK = button(box, "btnFindVEK", QStringLiteral("Check VEK status"), false);

    auto* layout = new QGridLayout(box);
    looseLayout(layout);
    layout->addWidget(m_cbPort, 0, 0);
    layout->addWidget(m_btnScanPort, 0, 1);
    // "Check VEK status" spans both columns under the port list and the "Scan Port" button.
    layout->addWidget(m_btnFindVEK, 1, 0, 1, 2);
    // Column 0 takes the spare width, so the port list widens with the group.
    layout->setColumnStretch(0, 1);

    connect(m_cbPort, &MainWindowPortBox::dropDown, this, &MainWindow::cbPortDropDown);
    connect(m_cbPort, &QComboBox::activated, this, &MainWindow::cbPortSelect);
    connect(m_btnScanPort, &QPushButton::clicked, this, &MainWindow::btnScanPortClick);
    connect(m_btnFindVEK, &QPushButton::clicked, this, &MainWindow::btnFindVEKClick);
}

void MainWindow::createParamsGroup(QWidget* client)
{
    QGroupBox* box = m_groupParams = group(client, "GroupBox4", QStringLiteral("Operations with parameters"));
    m_btnGetParams = button(box, "btnGetParams", QStringLiteral("Get parameters"), false);
    m_btnChangeParams = button(box, "btnChangeParams", QStringLiteral("Set parameters"), false);

    auto* layout = new QHBoxLayout(box);
    looseLayout(layout);
    layout->addWidget(m_btnGetParams);
    layout->addWidget(m_btnChangeParams);

    connect(m_btnGetParams, &QPushButton::clicked, this, &MainWindow::btnGetParamsClick);
    connect(m_btnChangeParams, &QPushButton::clicked, this, &MainWindow::btnChangeParamsClick);
}

void MainWindow::createCardsGroup(QWidget* client)
{
    QGroupBox* box = m_groupCards = group(client, "GroupBox2", QStringLiteral("Operations with cards"));
    m_btnReadVEK = button(box, "btnReadVEK", QStringLiteral("Read All Cards"), false);
    m_btnSaveReadCards = plusButton(box, "btnSaveReadCards");
    m_btnUpdateCards = button(box, "btnUpdateCards", QStringLiteral("Update cards"), false);
    m_btnWriteAllCards = plusButton(box, "btnWriteAllCards");
    m_btnReadVEKFunc = button(box, "btnReadVEKFunc", QStringLiteral("Read All functions"), false);
    m_btnChangeCard = button(box, "btnChangeCard", QStringLiteral("Change(Add) card"), false);
    m_btnDelCard = button(box, "btnDelCard", QStringLiteral("Delete card(s)"), false);
    m_btnChangeFunction = button(box, "btnChangeFunction", QStringLiteral("Set function(s)"), false);
    m_btnToSelForDel = plusButton(box, "btnToSelForDel");
    // One "+" serves both "Delete card(s)" and "Set function(s)".
    m_btnToSelForDel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* layout = new QGridLayout(box);
    looseLayout(layout);
    layout->addWidget(m_btnReadVEK, 0, 0);
    layout->addWidget(m_btnSaveReadCards, 0, 1);
    layout->addWidget(m_btnUpdateCards, 1, 0);
    layout->addWidget(m_btnWriteAllCards, 1, 1);
    // "Read All functions" and "Change(Add) card" span both columns because they have no "+"
    // beside them.
    layout->addWidget(m_btnReadVEKFunc, 2, 0, 1, 2);
    layout->addWidget(m_btnChangeCard, 3, 0, 1, 2);
    layout->addWidget(m_btnDelCard, 4, 0);
    layout->addWidget(m_btnChangeFunction, 5, 0);
    // The shared "+" spans rows 4 and 5 beside "Delete card(s)" and "Set function(s)", and its
    // Expanding vertical policy lets it fill both rows.
    layout->addWidget(m_btnToSelForDel, 4, 1, 2, 1);
    layout->setColumnStretch(0, 1);

    connect(m_btnReadVEK, &QPushButton::clicked, this, &MainWindow::btnReadVEKClick);
    connect(m_btnSaveReadCards, &QPushButton::clicked, this, &MainWindow::btnSaveReadCardsClick);
    connect(m_btnUpdateCards, &QPushButton::clicked, this, &MainWindow::btnUpdateCardsClick);
    connect(m_btnWriteAllCards, &QPushButton::clicked, this, &MainWindow::btnWriteAllCardsClick);
    connect(m_btnReadVEKFunc, &QPushButton::clicked, this, &MainWindow::btnReadVEKFuncClick);
    connect(m_btnChangeCard, &QPushButton::clicked, this, &MainWindow::btnChangeCardClick);
    connect(m_btnDelCard, &QPushButton::clicked, this, &MainWindow::btnDelCardClick);
    connect(m_btnChangeFunction, &QPushButton::clicked, this, &MainWindow::btnChangeFunctionClick);
    connect(m_btnToSelForDel, &QPushButton::clicked, this, &MainWindow::btnToSelForDelClick);
}

void MainWindow::createInfoGroup(QWidget* client)
{
    QGroupBox* box = m_groupInfo = group(client, "GroupBox7", QStringLiteral("VEK info"));

    auto* lastCardCaption = new QLabel(QStringLiteral("Last card ID:"), box);
    lastCardCaption->setObjectName(QStringLiteral("lblLastCardIDCaption"));
    // The value label shows "?" until MainWindowTables sets the core's last card ID text.
    m_lblLastCardID = new MainWindowClickLabel(QStringLiteral("Last card ID"), QStringLiteral("?"), box);
    m_lblLastCardID->setObjectName(QStringLiteral("lblLastCardID"));
    setTextColor(m_lblLastCardID, QPalette::WindowText, kRed);
    MainWindowHints::setHint(m_lblLastCardID, MainWindowHints::lblLastCardID());

    auto* serialCaption = new QLabel(QStringLiteral("VEK Serial:"), box);
    serialCaption->setObjectName(QStringLiteral("lblVEKSerialCaption"));
    m_txtVEKSerial = new MainWindowClickLabel(QStringLiteral("VEK Serial"), QString(), box);
    m_txtVEKSerial->setObjectName(QStringLiteral("txtVEKSerial"));
    setTextColor(m_txtVEKSerial, QPalette::WindowText, kRed);
    MainWindowHints::setHint(m_txtVEKSerial, MainWindowHints::clickToChange());

    auto* noteCaption = new QLabel(QStringLiteral("Note:"), box);
    noteCaption->setObjectName(QStringLiteral("lblNoteCaption"));
    m_txtNote = new MainWindowClickLabel(QStringLiteral("Note"), QString(), box);
    m_txtNote->setObjectName(QStringLiteral("txtNote"));
    setTextColor(m_txtNote, QPalette::WindowText, kRed);
    m_txtNote->setWordWrap(true);
    m_txtNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As high as its text: the blank space below the note is the group's,
    // and a click there opens nothing.
    m_txtNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The minimum is one text line, so an empty note keeps a clickable line.
    m_txtNote->setMinimumHeight(m_txtNote->fontMetrics().height());
    MainWindowHints::setHint(m_txtNote, MainWindowHints::clickToChange());

    // The last card ID and the serial are bold with a pointing hand, while the note only gets the
    // hand.
    for (QLabel* value : {static_cast<QLabel*>(m_lblLastCardID), static_cast<QLabel*>(m_txtVEKSerial)}) {
        QFont font = value->font();
        font.setBold(true);
        value->setFont(font);
        value->setCursor(Qt::PointingHandCursor);
    }
    m_txtNote->setCursor(Qt::PointingHandCursor);

    auto* layout = new QGridLayout(box);
    looseLayout(layout);
    layout->setVerticalSpacing(6);
    layout->addWidget(lastCardCaption, 0, 0);
    layout->addWidget(m_lblLastCardID, 0, 1);
    layout->addWidget(serialCaption, 1, 0);
    layout->addWidget(m_txtVEKSerial, 1, 1);
    // The caption is aligned to the top so it stays beside the first line of a wrapped note.
    layout->addWidget(noteCaption, 2, 0, Qt::AlignTop);
    layout->addWidget(m_txtNote, 2, 1);
    layout->setColumnStretch(1, 1);
    // The empty row 3 takes the spare height, which keeps the three rows at the group's top.
    layout->setRowStretch(3, 1);

    connect(m_lblLastCardID, &MainWindowClickLabel::clicked, this, &MainWindow::lblLastCardIDClick);
    connect(m_txtVEKSerial, &MainWindowClickLabel::clicked, this, &MainWindow::txtVEKSerialClick);
    connect(m_txtNote, &MainWindowClickLabel::clicked, this, &MainWindow::txtNoteClick);
}
