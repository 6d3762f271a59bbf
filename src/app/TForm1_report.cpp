// "Print" and "Design report": the window forwards to its card list report.
#include "app/MainWindowReport.h"
#include "app/TForm1.h"

void TForm1::btnPrintClick()
{
    m_report->print();
}

void TForm1::repDesignClick(const QString& reportFile)
{
    m_report->design(reportFile);
}

