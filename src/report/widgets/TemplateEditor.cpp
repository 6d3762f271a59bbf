/*
 * Implements the report designer dialog: the template's XML sits in a text editor, and after each
 * pause in typing the text is parsed again, prepared over the caller's data with the supplied
 * Prepare function, and one page is rendered as a small image beside it. A failed parse or
 * preparation leaves the last image in place and shows the error under it. Saving parses the text
 * once more and writes it into the program folder, remembering the file so that saving the same
 * name again needs no confirmation.
 */
#include "report/widgets/TemplateEditor.h"

#include "common/OperatorQuestions.h"
#include "report/ReportPainter.h"
#include "report/ReportTemplateXml.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace report {

namespace {
// An A4 page 210 mm wide renders about 496 pixels wide at this resolution (210 / 25.4 × 60).
constexpr int kPreviewDpi = 60;
// Typing must pause this long before the preview is rebuilt.
constexpr int kPreviewDelayMs = 300;
} // namespace

TemplateEditor::TemplateEditor(const ReportTemplate& tpl, const QString& programFolder, Prepare prepare,
                               OperatorQuestions& questions, QWidget* parent)
    : QDialog(parent), m_programFolder(programFolder), m_prepare(std::move(prepare)), m_questions(questions)
{
    setObjectName(QStringLiteral("TemplateEditor"));
    setWindowTitle(QStringLiteral("Design report"));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TemplateText"));
    m_text->setAccessibleName(QStringLiteral("Report template"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text is set before textChanged is connected below, so filling the editor does not start
    // the timer.
    m_text->setPlainText(QString::fromUtf8(writeTemplate(tpl)));

    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("PreviewPage"));
    m_page->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_page);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);

    m_pageNo = new QSpinBox(this);
    m_pageNo->setObjectName(QStringLiteral("PreviewPageNo"));
    m_pageNo->setAccessibleName(QStringLiteral("Preview page"));
    m_pageNo->setPrefix(QStringLiteral("Page "));
    m_pageNo->setMinimum(1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PreviewStatus"));
    m_status->setWordWrap(true);

    auto* previewSide = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewSide);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(m_pageNo);
    previewLayout->addWidget(scroll, 1);
    previewLayout->addWidget(m_status);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_text);
    splitter->addWidget(previewSide);
    splitter->setSizes({520, 560});

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* save = buttons->addButton(QStringLiteral("Save as..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("SaveAs"));
    connect(save, &QPushButton::clicked, this, &TemplateEditor::askAndSave);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(kPreviewDelayMs);
    connect(m_delay, &QTimer::timeout, this, &TemplateEditor::updatePreview);
    // Each change restarts the single-shot timer, so a burst of typing causes one update 300 ms
    // after the last key; page changes redraw at once.
    connect(m_text, &QPlainTextEdit::textChanged, m_delay, qOverload<>(&QTimer::start));
    connect(m_pageNo, &QSpinBox::valueChanged, this, &TemplateEditor::updatePreview);
    resize(1100, 760);
    // Builds the first preview right away instead of waiting for an edit.
    updatePreview();
}

std::optional<ReportTemplate> TemplateEditor::currentTemplate() const
{
    QString error;
    // The parse error is dropped here; problem() holds the error of the last preview instead.
    return parseTemplate(m_text->toPlainText().toUtf8(), &error);
}

QString TemplateEditor::problem() const
{
    return m_problem;
}

void TemplateEditor::updatePreview()
{
    QString error;
    const auto tpl = parseTemplate(m_text->toPlainText().toUtf8(), &error);
    std::optional<PreparedReport> report;
    if (tpl)
        report = m_prepare(*tpl, &error);
    m_problem = report ? QString() : error;
    if (!report) {
        // The last good preview stays; the problem is shown under it.
        m_status->setText(QStringLiteral("<font color=\"red\">%1</font>").arg(error.toHtmlEscaped()));
        return;
    }
    // Signals are blocked because lowering the maximum can clamp the value and emit valueChanged,
    // which would run this method again.
    m_pageNo->blockSignals(true);
    m_pageNo->setMaximum(std::max(1, report->pageCount));
    m_pageNo->blockSignals(false);
    // Zero-based page index: with 3 pages and spin value 3 it is 2; with 0 pages the value 1 gives
    // -1, drawn as index 0 below.
    const int page = std::min(m_pageNo->value(), report->pageCount) - 1;
    m_page->setPixmap(QPixmap::fromImage(renderPage(*report, std::max(0, page), kPreviewDpi)));
    m_status->setText(QStringLiteral("%1 page(s)").arg(report->pageCount));
}

bool TemplateEditor::saveAs(const QString& fileName)
{
    QString name = fileName.trimmed();
    // Names with a folder separator, or naming a folder, are refused so the file stays inside the
    // program folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String("..")) {
        m_questions.error(QStringLiteral("A report is saved in the program folder: give a file name without a folder."));
        return false;
    }
    // "Cards" becomes "Cards.fr3"; "CARDS.FR3" is kept as typed.
    if (!name.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        name += QStringLiteral(".fr3");
    QString error;
    const auto tpl = parseTemplate(m_text->toPlainText().toUtf8(), &error);
    if (!tpl) {
        m_questions.error(error);
        return false;
    }
    // Built the same way as m_savedFile, so saving the same name again compares equal and skips
    // the question below.
    const QString path = QDir(m_programFolder).filePath(name);
    // Another report of that name is replaced only when the operator says so;
    // the file this editor saved last is its own.
    if (QFileInfo::exists(path) && path != m_savedFile
        && !m_questions.confirmYesNo(QStringLiteral("File %1 already exists. Do you want to replace it?").arg(name)))
        return false;
    if (!saveTemplateFile(*tpl, path, &error)) {
        m_questions.error(error);
        return false;
    }
    // Updated only after a successful write.
    m_savedFile = path;
    return true;
}

void TemplateEditor::askAndSave()
{
    // Suggests the last saved file's name, or MyReport.fr3 before any save; a cancelled question
    // saves nothing.
    const auto name = m_questions.inputText(QStringLiteral("Save report"),
                                            QStringLiteral("File name in the program folder:"),
                                            m_savedFile.isEmpty() ? QStringLiteral("MyReport.fr3")
                                                                  : QFileInfo(m_savedFile).fileName());
    if (name)
        saveAs(*name);
}

} // namespace report
