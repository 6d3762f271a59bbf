#pragma once
#include "core/BugReport.h"

#include <QApplication>
#include <QObject>
#include <QUrl>
#include <functional>

class AppCore;
class OperatorQuestions;

// Shows the errors no handler expects. Crashes (fatal signals, exceptions
// reaching std::terminate) leave a report file that the next start shows;
// exceptions out of event handlers and the core's unexpected errors are
// reported at once. "Send" opens a mail draft with the settings' subject and
// body; with automatic sending on the draft opens without asking, but it is
// never sent without the operator.
class ErrorReporter : public QObject {
    Q_OBJECT
public:
    using OpenUrl = std::function<bool(const QUrl&)>;
    static inline const QString SendCaption = QStringLiteral("Send bug report");
    static inline const QString CloseCaption = QStringLiteral("Close");

    ErrorReporter(AppCore& core, OperatorQuestions& questions, OpenUrl openUrl = {},
                  QObject* parent = nullptr);

    // Catches crashes from now on and keeps the newest log lines for their reports.
    void install();
    // Shows the report a crash of an earlier run has left, if any.
    void showPendingReport();
    // An error caught now: written to a report file and shown.
    void reportNow(const QString& what);

private:
    void present(const BugReport::Shown& report);

    AppCore& m_core;
    OperatorQuestions& m_questions;
    OpenUrl m_openUrl;
    bool m_presenting = false;
};

// The application object: exceptions thrown out of event handlers reach the
// error reporter instead of ending the program.
class ReportingApplication : public QApplication {
public:
    using QApplication::QApplication;
    void setReporter(ErrorReporter* reporter) { m_reporter = reporter; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorReporter* m_reporter = nullptr;
};
