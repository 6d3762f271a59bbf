#pragma once
#include "common/OperatorQuestions.h"

#include <QList>
#include <QVariant>
#include <functional>

// Answers operator questions without a window: from a queue of scripted answers,
// else from a default (Cancel/No, or OK/Yes when `answerYes` is set). Every
// question is recorded, so tests can check what was asked and in which order.
class ScriptedQuestions : public OperatorQuestions {
public:
    struct Asked {
        QString kind; // "information", "information?", "confirmation", "error", "warning", "confirm", "choose", "input", "open", "save"
        QString text;
    };

    bool answerYes = false;
    // Answers used first, in order: bool for information?/warning/confirm, int for choose,
    // QString for input/open/save (a null QVariant cancels).
    QList<QVariant> script;
    // Called after each question is recorded (e.g. to let a test act while a box is "open").
    std::function<void(const Asked&)> onAsked;

    const QList<Asked>& asked() const { return m_asked; }
    QStringList askedTexts() const;
    void clearAsked() { m_asked.clear(); }

    void information(const QString& text) override;
    bool informationOkCancel(const QString& text) override;
    void confirmation(const QString& text) override;
    void error(const QString& text) override;
    bool warningOkCancel(const QString& text) override;
    bool confirmYesNo(const QString& text) override;
    int choose(const QString& title, const QString& text, const QStringList& buttons) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt,
                                     const QString& initial) override;
    std::optional<QString> openFileName(const QString& title, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& suggested,
                                        const QString& filter) override;

private:
    void record(const QString& kind, const QString& text);
    std::optional<QVariant> next();
    bool nextBool();
    std::optional<QString> nextText(const QString& fallback);

    QList<Asked> m_asked;
};
