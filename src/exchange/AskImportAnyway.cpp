/*
 * Asks about a doubtful import in an error box or a warning box with three buttons, and maps the
 * index of the chosen button to an ImportAnswer.
 */
#include "exchange/AskImportAnyway.h"

#include "common/OperatorQuestions.h"

ImportAnswer askImportAnyway(OperatorQuestions& questions, const QString& text, QuestionKind kind)
{
    // "&&" shows as one "&" on a button.
    const QStringList buttons = {QStringLiteral("Import"), QStringLiteral("Open&&Exit"), QStringLiteral("Exit")};
    const int chosen = kind == QuestionKind::Error
                           ? questions.chooseOfKind(OperatorQuestions::BoxKind::Error, QStringLiteral("Error"), text, buttons)
                           : questions.chooseOfKind(OperatorQuestions::BoxKind::Warning, QStringLiteral("Warning"), text, buttons);
    switch (chosen) {
    case 0:
        return ImportAnswer::Import;
    case 1:
        return ImportAnswer::OpenAndExit;
    // Any index other than 0 or 1, such as the result of a box closed without a button, gives
    // Exit.
    default:
        return ImportAnswer::Exit;
    }
}
