/*
 * Each question is first recorded, then answered from the front of the script; when the script is
 * empty, the answer falls back to answerYes.
 */
#include "common/ScriptedQuestions.h"

QStringList ScriptedQuestions::askedTexts() const
{
    QStringList texts;
    for (const auto& a : m_asked)
        texts << a.text;
    return texts;
}

void ScriptedQuestions::record(const QString& kind, const QString& text)
{
    m_asked.append({kind, text});
    // The record is appended before onAsked runs, so the callback already finds it in asked().
    if (onAsked)
        onAsked(m_asked.last());
}

std::optional<QVariant> ScriptedQuestions::next()
{
    if (script.isEmpty())
        return std::nullopt;
    return script.takeFirst();
}

bool ScriptedQuestions::nextBool()
{
    auto v = next();
    // An empty script gives answerYes; a scripted entry is read with toBool, so true means OK or
    // Yes.
    return v ? v->toBool() : answerYes;
}

std::optional<QString> ScriptedQuestions::nextText(const QString& fallback)
{
    auto v = next();
    // With the script used up, answerYes returns the fallback: inputText gives back its initial
    // text, saveFileName the suggested name and openFileName an empty string.
    if (!v)
        return answerYes ? std::optional<QString>(fallback) : std::nullopt;
    if (v->isNull())
        return std::nullopt;
    return v->toString();
}

void ScriptedQuestions::information(const QString& text) { record("information", text); }
void ScriptedQuestions::confirmation(const QString& text) { record("confirmation", text); }
void ScriptedQuestions::error(const QString& text) { record("error", text); }

bool ScriptedQuestions::informationOkCancel(const QString& text)
{
    record("information?", text);
    return nextBool();
}

bool ScriptedQuestions::warningOkCancel(const QString& text)
{
    record("warning", text);
    return nextBool();
}

bool ScriptedQuestions::confirmYesNo(const QString& text)
{
    record("confirm", text);
    return nextBool();
}

int ScriptedQuestions::choose(const QString&, const QString& text, const QStringList&)
{
    record("choose", text);
    auto v = next();
    // Without a scripted index, answerYes picks the first button (0); otherwise the result is -1,
    // as for a closed box.
    return v ? v->toInt() : (answerYes ? 0 : -1);
}

std::optional<QString> ScriptedQuestions::inputText(const QString&, const QString& prompt,
                                                    const QString& initial)
{
    record("input", prompt);
    return nextText(initial);
}

std::optional<QString> ScriptedQuestions::openFileName(const QString& title, const QString&,
                                                       const QString&)
{
    record("open", title);
    return nextText(QString());
}

std::optional<QString> ScriptedQuestions::saveFileName(const QString& title,
                                                       const QString& suggested, const QString&)
{
    record("save", title);
    return nextText(suggested);
}
