#pragma once
// The three-choice box of a doubtful import and the opening of a file for
// the operator to look at.
#include <QString>
#include <functional>

class OperatorQuestions;

enum class ImportAnswer { Import, OpenAndExit, Exit };
enum class QuestionKind { Error, Warning };

// Buttons "Import", "Open&Exit", "Exit"; closing the box otherwise is Exit.
ImportAnswer askImportAnyway(OperatorQuestions& questions, const QString& text, QuestionKind kind);
