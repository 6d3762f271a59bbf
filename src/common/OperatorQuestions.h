#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Every question the program puts to the operator goes through this interface:
// the window answers with real dialogs, the command-line tool and the tests from
// a script. Texts are passed exactly as they are to be shown.
class OperatorQuestions {
public:
    virtual ~OperatorQuestions() = default;

    // Information box with OK.
    virtual void information(const QString& text) = 0;
    // Information box with OK and Cancel; true for OK.
    virtual bool informationOkCancel(const QString& text) = 0;
    // Confirmation box with OK only (a result to acknowledge).
    virtual void confirmation(const QString& text) = 0;
    // Error box with OK.
    virtual void error(const QString& text) = 0;
    // Warning with OK and Cancel; true for OK.
    virtual bool warningOkCancel(const QString& text) = 0;
    // Confirmation with Yes and No; true for Yes.
    virtual bool confirmYesNo(const QString& text) = 0;
    // A box with own button captions; returns the index of the chosen button,
    // or -1 when the box was closed without a choice.
    virtual int choose(const QString& title, const QString& text, const QStringList& buttons) = 0;
    // The kind of box `chooseOfKind` shows.
    enum class BoxKind { Question, Warning, Error };
    // `choose` in a box of the given kind (its icon); by default as `choose`.
    virtual int chooseOfKind(BoxKind kind, const QString& title, const QString& text, const QStringList& buttons)
    {
        Q_UNUSED(kind);
        return choose(title, text, buttons);
    }
    // Confirmation with OK and Cancel; true for OK. By default as `confirmYesNo`.
    virtual bool confirmOkCancel(const QString& text) { return confirmYesNo(text); }
    // A one-line text input; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt,
                                             const QString& initial) = 0;
    // File dialogs; nullopt when cancelled. `filter` uses Qt's "Text (*.txt)" form.
    virtual std::optional<QString> openFileName(const QString& title, const QString& folder,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& suggested,
                                                const QString& filter) = 0;
    // File dialogs over several file types (`filters`, one "Text (*.txt)" each)
    // that start with the type `filterIndex` and leave the chosen type there.
    // The save dialog proposes `proposedNames[type]` in `folder` and changes
    // the proposal with the type; the open dialog empties its name box when
    // the type changes. By default the single-type dialogs above.
    virtual std::optional<QString> saveFileOfType(const QString& title, const QString& folder,
                                                  const QStringList& filters, const QStringList& proposedNames,
                                                  int& filterIndex)
    {
        const QString proposed = proposedNames.value(filterIndex);
        return saveFileName(title, proposed.isEmpty() ? folder : folder + QLatin1Char('/') + proposed,
                            filters.join(QStringLiteral(";;")));
    }
    virtual std::optional<QString> openFileOfType(const QString& title, const QString& folder,
                                                  const QStringList& filters, int& filterIndex)
    {
        Q_UNUSED(filterIndex);
        return openFileName(title, folder, filters.join(QStringLiteral(";;")));
    }
};
