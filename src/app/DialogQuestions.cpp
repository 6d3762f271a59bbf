/*
 * Answers each operator question with a modal Qt dialog over m_parent and returns the operator's
 * choice as a bool, a button index or an optional string. The fixed-button questions use the
 * QMessageBox static helpers and compare the returned button with the affirmative one, so any
 * other way of closing the box counts as no. chooseOfKind builds its own box so it can offer any
 * captions. The two file-of-type methods build a QFileDialog so they can preselect a filter and
 * report the chosen one back through filterIndex. Apart from the parent, nothing is kept between
 * calls.
 */
#include "app/DialogQuestions.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

void DialogQuestions::information(const QString& text)
{
    QMessageBox::information(m_parent, QStringLiteral("Information"), text);
}

bool DialogQuestions::informationOkCancel(const QString& text)
{
    return QMessageBox::information(m_parent, QStringLiteral("Information"), text,
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

// Only an OK button is offered and the result is dropped, so this just blocks until the box is
// closed.
void DialogQuestions::confirmation(const QString& text)
{
    QMessageBox::question(m_parent, QStringLiteral("Confirm"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void DialogQuestions::error(const QString& text)
{
    QMessageBox::critical(m_parent, QStringLiteral("Error"), text);
}

bool DialogQuestions::warningOkCancel(const QString& text)
{
    return QMessageBox::warning(m_parent, QStringLiteral("Warning"), text,
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

bool DialogQuestions::confirmYesNo(const QString& text)
{
    return QMessageBox::question(m_parent, QStringLiteral("Confirm"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

int DialogQuestions::choose(const QString& title, const QString& text, const QStringList& buttons)
{
    return chooseOfKind(BoxKind::Question, title, text, buttons);
}

int DialogQuestions::chooseOfKind(BoxKind kind, const QString& title, const QString& text, const QStringList& buttons)
{
    // Any kind other than Error and Warning gets the question icon.
    const QMessageBox::Icon icon = kind == BoxKind::Error     ? QMessageBox::Critical
                                   : kind == BoxKind::Warning ? QMessageBox::Warning
                                                              : QMessageBox::Question;
    QMessageBox box(icon, title, text, QMessageBox::NoButton, m_parent);
    // The buttons are kept in caption order, so a clicked button's position in this list is the
    // index returned.
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::AcceptRole);
    // Closing the box without a choice (Esc, close box) answers -1.
    QPushButton* none = box.addButton(QMessageBox::Cancel);
    // The Cancel button stays as the escape button while hidden, and it is not in added, so
    // indexOf gives -1 for it. Example: with {"Send", "Close"}, clicking Close returns 1 and Esc
    // returns -1.
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    return int(added.indexOf(box.clickedButton()));
}

bool DialogQuestions::confirmOkCancel(const QString& text)
{
    return QMessageBox::question(m_parent, QStringLiteral("Confirm"), text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<QString> DialogQuestions::inputText(const QString& title, const QString& prompt,
                                                  const QString& initial)
{
    bool ok = false;
    // On cancel ok stays false and nullopt is returned even if the field holds text; an accepted
    // empty text comes back as an empty string.
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> DialogQuestions::openFileName(const QString& title, const QString& folder,
                                                     const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(m_parent, title, folder, filter);
    // The dialog returns an empty path when cancelled, so an empty path becomes nullopt.
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> DialogQuestions::saveFileName(const QString& title, const QString& suggested,
                                                     const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> DialogQuestions::saveFileOfType(const QString& title, const QString& folder,
                                                       const QStringList& filters, const QStringList& proposedNames,
                                                       int& filterIndex)
{
    QFileDialog dialog(m_parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // filterIndex is read here and written on acceptance; an out-of-range index makes value()
    // return an empty string for both the filter and the proposed name.
    dialog.selectNameFilter(filters.value(filterIndex));
    dialog.selectFile(proposedNames.value(filterIndex));
    // The proposed name follows the chosen type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // A filter not in the list gives indexOf -1, and value(-1) is empty, so the file field is
        // cleared.
        dialog.selectFile(proposedNames.value(int(filters.indexOf(filter))));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // qMax turns an unmatched filter (-1) into 0, so filterIndex is never negative afterwards; on
    // cancel it is left as it was.
    filterIndex = qMax(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> DialogQuestions::openFileOfType(const QString& title, const QString& folder,
                                                       const QStringList& filters, int& filterIndex)
{
    QFileDialog dialog(m_parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile allows only one file that already exists, so constFirst is the whole selection.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(filterIndex));
    // A name typed for one type is not taken for another.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString&) { dialog.selectFile(QString()); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    filterIndex = qMax(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}
