#pragma once
#include <QObject>
#include <memory>

class AppCore;
class OperatorQuestions;
class QWidget;
namespace report {
class CardListReport;
}

// The card list report of the main window: "Print" prepares the report of the
// selected reader with the template held and shows its preview; the Settings
// dialog's "Design report" opens the template editor on that template.
class MainWindowReport : public QObject {
public:
    MainWindowReport(AppCore& core, OperatorQuestions& questions, QWidget* window);
    ~MainWindowReport() override;

    // btnPrintClick
    void print();
    // repDesignClick: `reportFile` is the report list's file (full path), empty for none.
    void design(const QString& reportFile);

    report::CardListReport& cardList() { return *m_cardList; }

private:
    AppCore& m_core;
    OperatorQuestions& m_questions;
    QWidget* m_window;
    std::unique_ptr<report::CardListReport> m_cardList;
};
