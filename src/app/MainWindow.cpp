#include "app/MainWindow.h"

#include "about/AboutDialog.h"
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
#include "app/WindowScreenFit.h"
#include "common/StepTimer.h"
#include "core/AppCore.h"
#include "files/CardExchange.h"
#include "settings/AppSettings.h"
#include "settings/SettingsDialogModel.h"
#include "settings/dialog/SettingsDialog.h"
#include "dialogs/SetParametersDialog.h"
#include "core/CoreTables.h"
#include "core/LinkOperations.h"
#include "core/RunProgress.h"
#include "data/Table.h"

#include <QApplication>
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
constexpr int kDesignClientHeight = 543;
} // namespace

MainWindow::MainWindow(AppCore& core, OperatorQuestions& questions, QWidget* parent)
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
    if (const QScreen* s = screen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    m_client->installEventFilter(this);
    // Every dialog opens within the screen's available area.
    qApp->installEventFilter(new WindowScreenFit(this));

    m_core.startUp();
    m_autoScrollRefresh->setChecked(m_core.settings().aRefreshScroll);

    connectCore();
    connectLink();
    // After connectLink(): a new caption clears a button's shortcut, so the
    // keys follow a running operation only after its button has its caption.
    createKeys();
    nameControls();
    new MainWindowTables(*this, m_core); // the grids over the core's tables
    startBlinking();
    initLabel();
    placeClientArea();

    // The Settings dialog is made once, after the main window, and lives as
    // long as it does; reading its own settings belongs to its creation.
    SettingsDialogModel& settingsModel = m_core.settingsDialog();
    settingsModel.readDialogSettings();
    m_settingsDialog = new SettingsDialog(settingsModel, this);
    m_report = new MainWindowReport(m_core, m_questions, this);
    m_about = new AboutDialog(m_core.appVersion(), m_core.appBitness(), this);
    m_about->setInstallation(m_core.selfUpdateAllowed(), m_core.programFolder());
    createUpdateCheck();
    connect(&settingsModel, &SettingsDialogModel::designReportRequested, this, &MainWindow::repDesignClick);

    // "Set parameters" edits the selected reader row; "OK - Send" writes into
    // an online reader or stores for an offline one.
    m_setParamsDialog = new SetParametersDialog(m_core.tables().tblVEKReaders(), m_questions, this);
    m_setParamsDialog->onSend = [this](bool online) {
        if (online)
            m_core.link().sendParams();
        else
            m_core.link().storeParams();
    };
}

MainWindow::~MainWindow()
{
    // The core outlives the window: its hooks must not call into a dead window.
    disconnectLink();
    if (StepTimer* blink = m_core.timer(AppCore::BlinkTimer))
        blink->onTimer = nullptr;
    if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
        refresh->onTimer = nullptr;
    if (m_fileViewer)
        m_core.exchange().setFileViewer(nullptr);
}

QProgressBar* MainWindow::progressBar() const
{
    return m_statusBar->progressBar();
}

MainWindowGridDelegate* MainWindow::cardGridDelegate() const
{
    return qobject_cast<MainWindowGridDelegate*>(m_cardGrid->itemDelegate());
}

MainWindowGridDelegate* MainWindow::readerGridDelegate() const
{
    return qobject_cast<MainWindowGridDelegate*>(m_readerGrid->itemDelegate());
}

QList<QWidget*> MainWindow::searchBoxes() const
{
    return {m_searchBox1, m_searchBox2};
}

QLabel* MainWindow::lastCardIdLabel() const
{
    return m_lblLastCardID;
}

QLabel* MainWindow::serialLabel() const
{
    return m_txtVEKSerial;
}

QLabel* MainWindow::noteLabel() const
{
    return m_txtNote;
}

bool MainWindow::autoScrollRefresh() const
{
    return m_autoScrollRefresh->isChecked();
}

ReaderFileOperations& MainWindow::fileOperations()
{
    if (!m_fileOperations)
        m_fileOperations = new MainWindowFileOperations(m_core, this);
    return m_fileOperations->operations();
}

void MainWindow::openSetParameters()
{
    if (!m_core.tables().tblVEKReaders().isEmpty())
        m_setParamsDialog->exec();
}

void MainWindow::connectCore()
{
    CountUpClock& elapsed = m_core.timeElapsed();
    connect(&elapsed, &CountUpClock::ticked, this, [this] {
        // While a run goes on, the panel shows the run's time (showRunProgress).
        if (!m_core.link().runProgress().isRunning())
            m_statusBar->setElapsedText(m_core.timeElapsed().text());
    });
    m_statusBar->setElapsedText(elapsed.text());

    if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
        refresh->onTimer = [this] { refreshCardGridScrollBar(); };

    connect(&m_core, &AppCore::flagsChanged, this, &MainWindow::initLabel);
    connect(&m_core, &AppCore::closeRequested, this, &MainWindow::close);
    connect(&m_core, &AppCore::startupFinished, this, [this] {
        m_btnScanPort->setEnabled(true);
        if (m_cbPort->portItem(m_cbPort->currentIndex()) != QStringLiteral("offline"))
            btnScanPortClick();
    });
    connect(m_autoScrollRefresh, &QAction::toggled, this,
            [this](bool on) { m_core.settings().aRefreshScroll = on; });
}

void MainWindow::refreshCardGridScrollBar()
{
    // One pixel wider and back makes the grid lay out its scroll bar again.
    const QSize size = m_cardGrid->size();
    m_cardGrid->resize(size.width() + 1, size.height());
    m_cardGrid->resize(size);
    if (StepTimer* refresh = m_core.timer(AppCore::TRefreshScroll))
        refresh->setEnabled(false);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_core.mayClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this, &MainWindow::applyMaximizedGeometry);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_client)
        placeClientArea();
    return QMainWindow::eventFilter(watched, event);
}
