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
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::AcceptRole);
    // Closing the box without a choice (Esc, close box) answers -1.
    QPushButton* none = box.addButton(QMessageBox::Cancel);
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    return int(added.indexOf(box.clickedButton()));
}

std::optional<QString> DialogQuestions::inputText(const QString& title, const QString& prompt,
                                                  const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> DialogQuestions::openFileName(const QString& title, const QString& folder,
                                                     const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(m_parent, title, folder, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> DialogQuestions::saveFileName(const QString& title, const QString& suggested,
                                                     const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}
