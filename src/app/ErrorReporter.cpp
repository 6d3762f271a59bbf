/*
 * Turns errors nobody handles into bug reports. Crashes leave a pending report through
 * CrashHandler, which is shown at the next start by showPendingReport. Errors caught during the
 * run, either from AppCore::unexpectedError or from ReportingApplication::notify, are formatted,
 * written as a pending report and shown at once by reportNow. install must run for crashes to be
 * caught with recent log lines. m_presenting keeps a second report from opening while one is on
 * screen.
 */
#include "app/ErrorReporter.h"

#include "common/OperatorQuestions.h"
#include "core/AppCore.h"
#include "core/CrashHandler.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>

ErrorReporter::ErrorReporter(AppCore& core, OperatorQuestions& questions, OpenUrl openUrl,
                             QObject* parent)
    : QObject(parent),
      m_core(core),
      m_questions(questions),
      m_openUrl(openUrl ? std::move(openUrl) : OpenUrl(&QDesktopServices::openUrl))
{
    connect(&core, &AppCore::unexpectedError, this, &ErrorReporter::reportNow);
}

void ErrorReporter::install()
{
    CrashHandler::install(BugReport::pendingPath(m_core.programFolder()), m_core.bugReportBody());
    // The last 20 log lines are handed over now and each new line as it comes, so a crash right
    // after start still has context.
    for (const QString& line : m_core.log().lastLines(20))
        CrashHandler::recordLine(line);
    connect(&m_core.log(), &OperationLog::lineAppended, this, [](const QString& line) {
        CrashHandler::recordLine(line);
    });
}

void ErrorReporter::showPendingReport()
{
    if (const auto report = BugReport::takePending(m_core.programFolder()))
        present(*report);
}

void ErrorReporter::reportNow(const QString& what)
{
    const BugReport::Content content{m_core.bugReportBody(),
                                     QDateTime::currentDateTime().toString(Qt::ISODate), what,
                                     m_core.log().lastLines(20), CrashHandler::backtrace()};
    const QString text = BugReport::format(content);
    // Written before it is shown, so if a report is already on screen this one stays pending and
    // appears at the next start.
    BugReport::writePending(m_core.programFolder(), text);
    // An error raised while a report is on screen waits for the next start.
    if (m_presenting)
        return;
    // Taking the file back supplies its saved path for the message; if it cannot be taken, the
    // text is shown without a path.
    const auto report = BugReport::takePending(m_core.programFolder());
    present(report ? *report : BugReport::Shown{text, QString()});
}

void ErrorReporter::present(const BugReport::Shown& report)
{
    m_presenting = true;
    // The error is the line after "\nError: " in the formatted report; without that marker section
    // gives an empty string.
    const QString error = report.text.section(QStringLiteral("\nError: "), 1).section(QLatin1Char('\n'), 0, 0);
    QString text = QStringLiteral("The program met an error it could not handle:\n%1").arg(error);
    if (!report.path.isEmpty())
        text += QStringLiteral("\n\nThe report is saved in:\n%1").arg(QDir::toNativeSeparators(report.path));
    const QUrl draft = BugReport::mailDraft(m_core.bugReportSubject(), m_core.bugReportBody(), report);

    if (m_core.sendBugReportAutomatically()) {
        m_openUrl(draft);
        m_questions.error(text + QStringLiteral("\n\nA mail with the report has been prepared for sending."));
    } else if (m_questions.choose(QStringLiteral("Bug report"), text, {SendCaption, CloseCaption}) == 0) {
        m_openUrl(draft);
    }
    m_presenting = false;
}

bool ReportingApplication::notify(QObject* receiver, QEvent* event)
{
    if (!m_reporter)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        m_reporter->reportNow(QStringLiteral("Unhandled exception: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_reporter->reportNow(QStringLiteral("Unhandled exception of unknown type"));
    }
    // An exception is reported inside its catch so the event loop goes on, and the event counts as
    // not handled.
    return false;
}
