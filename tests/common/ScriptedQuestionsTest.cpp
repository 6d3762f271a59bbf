/*
 * Checks that ScriptedQuestions answers from script in order, where an empty QVariant cancels a
 * text input. When the script runs out, confirmations follow answerYes and text inputs give their
 * default. Every question text is recorded in order.
 */
#include "common/ScriptedQuestions.h"

#include <gtest/gtest.h>

TEST(ScriptedQuestions, UsesTheScriptFirstThenTheDefaultAnswer)
{
    ScriptedQuestions q;
    q.script = {true, QVariant(), QString("7")};
    EXPECT_TRUE(q.confirmYesNo("first?"));
    EXPECT_EQ(q.inputText("t", "cancelled", "x"), std::nullopt);
    EXPECT_EQ(q.inputText("t", "typed", "x"), QString("7"));
    EXPECT_FALSE(q.warningOkCancel("default no"));
    q.answerYes = true;
    EXPECT_TRUE(q.warningOkCancel("default yes"));
    EXPECT_EQ(q.inputText("t", "default text", "x"), QString("x"));
    EXPECT_EQ(q.askedTexts(), QStringList({"first?", "cancelled", "typed", "default no",
                                           "default yes", "default text"}));
}
