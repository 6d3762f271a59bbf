#pragma once
// The report designer: the template's XML in an editor beside a live preview
// of its first pages over the current data. "Save as" writes a "*.fr3" file
// into the program folder, where the Settings dialog's report list finds it.
#include "report/PreparedReport.h"

#include <QDialog>
#include <functional>
#include <optional>

class OperatorQuestions;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTimer;

namespace report {

class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    // Lays a template out over the data the preview shows.
    using Prepare = std::function<std::optional<PreparedReport>(const ReportTemplate&, QString* error)>;

    TemplateEditor(const ReportTemplate& tpl, const QString& programFolder, Prepare prepare,
                   OperatorQuestions& questions, QWidget* parent = nullptr);

    // The template as the editor holds it now; nullopt while the text is not a template.
    std::optional<ReportTemplate> currentTemplate() const;
    // The file last saved, empty when none.
    QString savedFile() const { return m_savedFile; }
    // The problem shown under the preview; empty when the preview is current.
    QString problem() const;

    // Writes the template into the program folder under `fileName` (".fr3"
    // added when missing); a name with a folder part is refused, and an
    // existing file is replaced only when the operator agrees.
    bool saveAs(const QString& fileName);

public slots:
    void updatePreview();

private:
    void askAndSave();

    QString m_programFolder;
    Prepare m_prepare;
    OperatorQuestions& m_questions;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_page = nullptr;
    QLabel* m_status = nullptr;
    QSpinBox* m_pageNo = nullptr;
    QTimer* m_delay = nullptr;
    QString m_savedFile;
    QString m_problem;
};

} // namespace report
