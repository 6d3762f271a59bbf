/*
 * Declares the dialog-backed answers to the operator's questions: each override shows a modal
 * dialog over the stored parent and blocks until the operator answers.
 */
#pragma once
#include "common/OperatorQuestions.h"

#include <QPointer>
#include <QWidget>

// Operator questions answered with real modal dialogs, over the main window
// once it exists. Texts are shown exactly as passed.
class DialogQuestions : public OperatorQuestions {
public:
    explicit DialogQuestions(QWidget* parent = nullptr) : m_parent(parent) {}
    // Questions asked before a parent is set, or while there is none, are shown as top-level
    // dialogs.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void information(const QString& text) override;
    bool informationOkCancel(const QString& text) override;
    void confirmation(const QString& text) override;
    void error(const QString& text) override;
    bool warningOkCancel(const QString& text) override;
    bool confirmYesNo(const QString& text) override;
    int choose(const QString& title, const QString& text, const QStringList& buttons) override;
    int chooseOfKind(BoxKind kind, const QString& title, const QString& text, const QStringList& buttons) override;
    bool confirmOkCancel(const QString& text) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial) override;
    std::optional<QString> openFileName(const QString& title, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& suggested,
                                        const QString& filter) override;
    // filterIndex selects the starting filter and, when the dialog is accepted, receives the one
    // the operator left chosen.
    std::optional<QString> saveFileOfType(const QString& title, const QString& folder, const QStringList& filters,
                                          const QStringList& proposedNames, int& filterIndex) override;
    std::optional<QString> openFileOfType(const QString& title, const QString& folder, const QStringList& filters,
                                          int& filterIndex) override;

private:
    // QPointer becomes null when the widget is destroyed, so later dialogs open without a parent
    // instead of using a dangling pointer.
    QPointer<QWidget> m_parent;
};
