/*
 * Builds the main window, starts the core and ties the window to it. The constructor creates the
 * groups, log, status bar and menus, then sizes and centres the window. It starts the core,
 * connects core and link, and names and binds the controls. Last it makes the dialogs. The
 * destructor clears the core's hooks into the window because the core outlives it. Event overrides
 * handle the first show, the core's consent to close, maximised geometry, and relayout whenever
 * the client area is resized.
 */
#include "app/TForm1.h"

#include "about/TForm4.h"
#include "app/LogView.h"
#include "app/MainWindowClickLabel.h"
#include "app/MainWindowFileOperations.h"
#include "app/MainWindowGridColumns.h"
#include "app/MainWindowGridDelegate.h"
#include "app/MainWindowReport.h"
#include "app/MainWindowPortBox.h"
#include "app/MainWindowSizeRules.h"
#include "app/MainWindowTables.h"
#include "app/MainWindowStatusBar.h"
#include "common/StepTimer.h"
#include "core/AppCore.h"
#include "settings/AppSettings.h"
#include "settings/SettingsDialogModel.h"
#include "settings/dialog/TForm3.h"
#include "dialogs/TForm5.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "data/Table.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

namespace {
// Client area as designed, below the menu and above the status bar.
constexpr int kDesignClientWidth = 1110;
// Design size of the client area. The window height adds the menu bar's height and the status
// bar's fixed height, so at 1110 by 543 the client gets exactly this.
constexpr int kDesignClientHeight = 543;
} // namespace

TForm1::TForm1(AppCore& core, OperatorQuestions& questions, QWidget* parent)
    : QMainWindow(parent), m_core(core), m_questions(questions)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VEK02 simple programator"));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);

    createVekDataGroup(m_client);
    createCardTableGroup(m_client);
    createPortGroup(m_client);
    createParamsGroup(m_client);
    createCardsGroup(m_client);
    createInfoGroup(m_client);

    m_memo = new LogView(m_client);
    m_memo->attachLog(m_core.log());

    m_statusBar = new MainWindowStatusBar(this);
    setStatusBar(m_statusBar);

    createMainMenu();
    createPopupMenus();

    setMinimumSize(MainWindowSizeRules::kMinWidth, MainWindowSizeRules::kMinHeight);
    setMaximumWidth(MainWindowSizeRules::kMaxWidth);
    resize(kDesignClientWidth,
           kDesignClientHeight + menuBar()->sizeHint().height() + MainWindowStatusBar::kHeight);
    // Centred on the screen's available area, before it is first shown.
    if (const QScreen* s = screen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    // Every resize of the client area re-places the groups through eventFilter().
    m_client->installEventFilter(this);

    // The auto-scroll option is read from the settings only after the core has started up.
    m_core.startUp();
    m_autoScrollRefresh->setChecked(m_core.settings().aRefreshScroll);

    connectCore();
    connectLink();
    // After connectLink(): a new caption clears a button's shortcut, so the
    // keys follow a running operation only after its button has its caption.
    createKeys();
    nameControls();
    // The table binding is not kept in a member.
    new MainWindowTables(*this, m_core); // the grids over the core's tables
    startBlinking();
    initLabel();
    placeClientArea();

    // The Settings dialog is made once, after the main window, and lives as
    // long as it does; reading its own settings belongs to its creation.
    SettingsDialogModel& settingsModel = m_core.settingsDialog();
    // The dialog's own settings are read before the dialog is built from the model.
    settingsModel.readDialogSettings();
    m_settingsDialog = new TForm3(settingsModel, this);
    m_report = new MainWindowReport(m_core, m_questions, this);
    m_about = new TForm4(m_core.AppVersion(), m_core.AppBitness(), this);
    m_about->setInstallation(m_core.selfUpdateAllowed(), m_core.programFolder());
    createUpdateCheck();
    connect(&settingsModel, &SettingsDialogModel::designReportRequested, this, &TForm1::repDesignClick);

    // "Set parameters" edits the selected reader row; "OK - Send" writes into
    // an online reader or stores for an offline one.
    m_setParamsDialog = new TForm5(m_core.tables().tblVEKReaders(), m_questions, this);
    // An online reader gets the parameters sent now, and an offline one has them stored.
    m_setParamsDialog->onSend = [this](bool online) {
        if (online)
            m_core.link().sendParams();
        else
            m_core.link().storeParams();
    };
}

TForm1::~TForm1()
{
    // The core outlives the window: its hooks must not call into a dead window.
    disconnectLink();
    // Both timer handlers capture this, so they are cleared here.
    if (StepTimer* blink = m_core.timer(AppCore::BlinkTimer))
        blink->onTimer = nullptr;
    if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
        refresh->onTimer = nullptr;
}

QProgressBar* TForm1::progressBar() const
{
    return m_statusBar->progressBar();
}

MainWindowGridDelegate* TForm1::cardGridDelegate() const
{
    return qobject_cast<MainWindowGridDelegate*>(m_cardGrid->itemDelegate());
}

MainWindowGridDelegate* TForm1::readerGridDelegate() const
{
    return qobject_cast<MainWindowGridDelegate*>(m_readerGrid->itemDelegate());
}

QList<QWidget*> TForm1::searchBoxes() const
{
    return {m_searchBox1, m_searchBox2};
}

QLabel* TForm1::lastCardIdLabel() const
{
    return m_lblLastCardID;
}

QLabel* TForm1::serialLabel() const
{
    return m_txtVEKSerial;
}

QLabel* TForm1::noteLabel() const
{
    return m_txtNote;
}

bool TForm1::autoScrollRefresh() const
{
    return m_autoScrollRefresh->isChecked();
}

ReaderFileOperations& TForm1::fileOperations()
{
    // Created on the first call and reused after that.
    if (!m_fileOperations)
        m_fileOperations = new MainWindowFileOperations(m_core, this);
    return m_fileOperations->operations();
}

void TForm1::openSetParameters()
{
    // The dialog opens only when the reader table has rows.
    if (!m_core.tables().tblVEKReaders().isEmpty())
        m_setParamsDialog->exec();
}

void TForm1::connectCore()
{
    CountUpClock& elapsed = m_core.TimeElapsed();
    // The elapsed time is shown at once and again on each tick.
    connect(&elapsed, &CountUpClock::ticked, this,
            [this] { m_statusBar->setElapsedText(m_core.TimeElapsed().text()); });
    m_statusBar->setElapsedText(elapsed.text());

    if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
        refresh->onTimer = [this] { refreshCardGridScrollBar(); };

    connect(&m_core, &AppCore::flagsChanged, this, &TForm1::initLabel);
    connect(&m_core, &AppCore::closeRequested, this, &TForm1::close);
    // When start-up ends, Scan Port becomes usable and a scan runs unless the port box reads
    // "offline".
    connect(&m_core, &AppCore::startupFinished, this, [this] {
        m_btnScanPort->setEnabled(true);
        if (m_cbPort->currentText() != QStringLiteral("offline"))
            btnScanPortClick();
    });
    connect(m_autoScrollRefresh, &QAction::toggled, this,
            [this](bool on) { m_core.settings().aRefreshScroll = on; });
}

void TForm1::refreshCardGridScrollBar()
{
    // One pixel wider and back makes the grid lay out its scroll bar again.
    const QSize size = m_cardGrid->size();
    m_cardGrid->resize(size.width() + 1, size.height());
    m_cardGrid->resize(size);
    // The refresh timer is switched off after one run, so each arming gives a single relayout.
    if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
        refresh->setEnabled(false);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show does this work: it maximises on a small screen, tells the core, fills
    // the port list and sets the label. Later shows only run the base handler.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    const QScreen* s = screen();
    if (s && MainWindowSizeRules::isSmallScreen(s->geometry().width()))
        setWindowState(windowState() | Qt::WindowMaximized);
    m_core.windowShown();
    // The port list is there while the folder loads, not only once the
    // start-up has ended.
    fillPortList();
    initLabel();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window closes only when the core allows it.
    if (m_core.mayClose())
        event->accept();
    else
        event->ignore();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Deferred by a zero-delay timer so the geometry is applied after the maximise itself has been
    // handled.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this, &TForm1::applyMaximizedGeometry);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_client)
        placeClientArea();
    // The base result is returned, so the resize still reaches the client area.
    return QMainWindow::eventFilter(watched, event);
}
