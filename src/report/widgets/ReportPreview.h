#pragma once
// The preview window of a prepared report: Qt's print preview (print, page
// setup, zoom, page navigation) with the exports as PDF, CSV and plain text
// added to its tool bar.
#include "report/PreparedReport.h"

class OperatorQuestions;
class QWidget;

namespace report {

// Shows the preview modally; returns when the operator closes it.
void showReportPreview(const PreparedReport& report, OperatorQuestions& questions, QWidget* parent);

} // namespace report
