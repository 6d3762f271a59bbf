/*
 * Prints the card list report and opens its template editor for the main window, both through one
 * CardListReport that holds the current template. print loads the template chosen in the settings,
 * if any, prepares the report from the cards and the current reader, and shows a preview. design
 * loads a given file, lets the operator edit a copy with live previews, and keeps the saved
 * template. Both report problems through the operator question dialogs.
 */
#include "app/MainWindowReport.h"

#include "app/MainWindow.h"
#include "common/OperatorQuestions.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "data/Table.h"
#include "report/CardListReport.h"
#include "report/widgets/ReportPreview.h"
#include "report/widgets/TemplateEditor.h"
#include "settings/SettingsDialogModel.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWidget>

MainWindowReport::MainWindowReport(AppCore& core, OperatorQuestions& questions, QWidget* window)
    : QObject(window), m_core(core), m_questions(questions), m_window(window),
      m_cardList(std::make_unique<report::CardListReport>())
{
}

MainWindowReport::~MainWindowReport() = default;

void MainWindowReport::print()
{
    CoreTables& tables = m_core.tables();
    Table& cards = tables.tblCards();
    Table& readers = tables.tblVEKReaders();
    // Display of the cards table stays suspended while the report is prepared. The scope guard
    // resumes it on every return, the early error returns included.
    cards.suspendDisplay();
    const auto release = qScopeGuard([&cards] { cards.resumeDisplay(); });

    const SettingsDialogModel& settings = m_core.settingsDialog();
    const int chosen = settings.reportIndex();
    QString error;
    // An index outside the report list skips loading and uses the template already held. Only a
    // failed load stops printing.
    if (chosen >= 0 && chosen < settings.reports().size()
        && !m_cardList->loadTemplate(QDir(m_core.programFolder()).filePath(settings.reports()[chosen]), &error)) {
        m_questions.error(error);
        return;
    }
    m_cardList->takeLastCardId(tables.lastCardIdText());
    const auto prepared =
        m_cardList->prepare(cards, readers, readers.recNo() - 1, QDateTime::currentDateTime(), &error);
    if (!prepared) {
        m_questions.error(error);
        return;
    }
    report::showReportPreview(*prepared, m_questions, m_window);
}

void MainWindowReport::design(const QString& reportFile)
{
    QString error;
    if (!reportFile.isEmpty() && QFileInfo::exists(reportFile)) {
        if (!m_cardList->loadTemplate(reportFile, &error))
            m_questions.error(error);
    } else {
        // With no file, or one that does not exist, the held template stays and opens in the
        // editor.
        m_questions.information(QStringLiteral("Can't load report! Loading default from memory."));
    }

    CoreTables& tables = m_core.tables();
    const Table& cards = tables.tblCards();
    const Table& readers = tables.tblVEKReaders();
    // The editor previews on a copy, so a template tried while editing never replaces the held one
    // unless it is saved.
    report::CardListReport previewed = *m_cardList;
    previewed.takeLastCardId(tables.lastCardIdText());
    auto prepare = [&previewed, &cards, &readers](const report::ReportTemplate& tpl, QString* problem) {
        previewed.holdTemplate(tpl);
        // Each preview holds the edited template in the copy and prepares it against the live
        // tables, with the current time.
        return previewed.prepare(cards, readers, readers.recNo() - 1, QDateTime::currentDateTime(), problem);
    };
    report::TemplateEditor editor(m_cardList->heldTemplate(), m_core.programFolder(), prepare, m_questions,
                                  m_window);
    editor.exec();
    // What was saved is the template held from now on.
    if (!editor.savedFile().isEmpty())
        if (const auto saved = editor.currentTemplate())
            m_cardList->holdTemplate(*saved);
}
