/*
 * Opens Qt's print preview on a printer sized to the report, draws the report through paintReport
 * whenever the preview asks for pages, and adds export actions to the preview's tool bar. Each
 * export asks for a file name, writes with its own function and shows any error. Accessible names
 * are given to the preview's unlabelled controls before the dialog runs modally.
 */
#include "report/widgets/ReportPreview.h"

#include "common/OperatorQuestions.h"
#include "report/ReportExport.h"
#include "report/ReportPainter.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <QToolButton>

namespace report {

namespace {

// The slot keeps references to `questions` and to what the writer captures; they stay valid
// because the preview runs modally inside showReportPreview. A cancelled file question writes
// nothing.
void addExport(QToolBar* bar, QWidget* owner, const QString& caption, const QString& filter,
               const QString& suggested, OperatorQuestions& questions,
               const std::function<bool(const QString&, QString*)>& write)
{
    QAction* action = bar->addAction(caption);
    action->setObjectName(caption);
    QObject::connect(action, &QAction::triggered, owner, [&questions, caption, filter, suggested, write] {
        const auto path = questions.saveFileName(caption, suggested, filter);
        if (!path)
            return;
        QString error;
        if (!write(*path, &error))
            questions.error(error);
    });
}

// Names for the preview's own controls that show no text: the zoom box, the
// page number box and the tool bar's button for the tools that do not fit.
void nameControls(QPrintPreviewDialog& preview)
{
    // Zoom boxes are named first so that their line edits already carry a name when the loop below
    // gives the remaining line edits "Page number".
    for (QComboBox* zoom : preview.findChildren<QComboBox*>()) {
        zoom->setAccessibleName(QStringLiteral("Zoom"));
        if (QLineEdit* typed = zoom->lineEdit())
            typed->setAccessibleName(QStringLiteral("Zoom"));
    }
    for (QLineEdit* box : preview.findChildren<QLineEdit*>())
        if (box->accessibleName().isEmpty())
            box->setAccessibleName(QStringLiteral("Page number"));
    // qt_toolbar_ext_button is the object name Qt gives a tool bar's overflow button.
    for (QToolButton* more : preview.findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More tools"));
}

} // namespace

void showReportPreview(const PreparedReport& report, OperatorQuestions& questions, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Full page puts the painter's origin at the paper corner, and the zero margins make the paper
    // exactly the report's page size.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(report.pageSize, QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    preview.setWindowTitle(QStringLiteral("Preview"));
    // Runs for the first view and after the operator changes the page setup; setLayout is false so
    // that setup is kept. A painting error is dropped here.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&report](QPrinter* device) {
        QString error;
        paintReport(report, *device, &error, false);
    });
    // Without a tool bar the preview still opens, only without exports.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        addExport(bar, &preview, QStringLiteral("Export to PDF"), QStringLiteral("PDF file (*.pdf)"),
                  QStringLiteral("cards.pdf"), questions,
                  [&report](const QString& path, QString* error) { return writePdf(report, path, error); });
        addExport(bar, &preview, QStringLiteral("Export to CSV"), QStringLiteral("CSV file (*.csv)"),
                  QStringLiteral("cards.csv"), questions, [&report](const QString& path, QString* error) {
                      return writeFile(exportCsv(report), path, error);
                  });
        addExport(bar, &preview, QStringLiteral("Export to text"), QStringLiteral("Text file (*.txt)"),
                  QStringLiteral("cards.txt"), questions, [&report](const QString& path, QString* error) {
                      return writeFile(exportText(report), path, error);
                  });
    }
    nameControls(preview);
    // Wide enough for the whole toolbar, exports included, where the screen
    // allows (the window is kept within the screen when shown).
    int width = 900;
    // The tool bar's preferred width plus a layout margin on each side: a 1000 px hint with 9 px
    // margins gives 1018.
    if (const auto* bar = preview.findChild<QToolBar*>())
        width = std::max(width, bar->sizeHint().width() + 2 * preview.style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    preview.resize(width, 800);
    preview.exec();
}

} // namespace report
