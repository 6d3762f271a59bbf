#pragma once
#include <QPlainTextEdit>
#include <QPointer>

class OperationLog;

// The operation log box `Memo1`: shows the lines of the operation log as they
// are appended and keeps the newest line in view. The operator may type into
// it; the program only ever appends and never clears it.
class LogView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogView(QWidget* parent = nullptr);

    // Shows the lines the log holds now and every line appended later.
    void attachLog(OperationLog& log);

public slots:
    void appendLine(const QString& line);

private:
    QPointer<OperationLog> m_log;
};
