// Clicks on column titles and the sort keys they leave.
#include "data/SortKeys.h"

#include <gtest/gtest.h>

namespace {
using Click = SortKeys::Click;

// One case: the clicks as column and modifier pairs, and the sort keys expected after all of them.
struct ClickCase {
    const char* name;
    QList<std::pair<int, Click>> clicks;
    QList<SortKey> keys;
};

// A plain click on the only key reverses its direction. On another column it replaces all keys
// with that column, ascending, and on one of several keys it leaves that single key, ascending.
// Shift adds a key or reverses only that key. Ctrl removes a key, does nothing on a column that is
// not a key, and leaves no sort after the last key.
const ClickCase kSortClickCases[] = {
    {"FirstClickAscending", {{3, Click::Plain}}, {{3, false}}},
    {"SecondClickReverses", {{3, Click::Plain}, {3, Click::Plain}}, {{3, true}}},
    {"ThirdClickAscendsAgain", {{3, Click::Plain}, {3, Click::Plain}, {3, Click::Plain}}, {{3, false}}},
    {"OtherColumnReplaces", {{3, Click::Plain}, {3, Click::Plain}, {1, Click::Plain}}, {{1, false}}},
    {"ShiftAddsAKey", {{3, Click::Plain}, {1, Click::Shift}}, {{3, false}, {1, false}}},
    {"ShiftReversesOnlyThatKey", {{3, Click::Plain}, {1, Click::Shift}, {3, Click::Shift}}, {{3, true}, {1, false}}},
    {"PlainClickOnOneOfSeveralKeysLeavesItAlone",
     {{3, Click::Plain}, {1, Click::Shift}, {1, Click::Plain}},
     {{1, false}}},
    {"CtrlRemovesAKey", {{3, Click::Plain}, {1, Click::Shift}, {3, Click::Ctrl}}, {{1, false}}},
    {"CtrlOnAColumnThatIsNoKeyChangesNothing", {{3, Click::Plain}, {2, Click::Ctrl}}, {{3, false}}},
    {"CtrlOnTheLastKeyLeavesNoSort", {{3, Click::Plain}, {3, Click::Ctrl}}, {}},
};

// Each case gets a fresh SortKeys, so clicks never carry over between cases.
class dataSortKeys : public ::testing::TestWithParam<ClickCase> {};

TEST_P(dataSortKeys, KeysAfterClicks)
{
    SortKeys keys;
    for (const auto& [column, kind] : GetParam().clicks)
        keys.click(column, kind);
    EXPECT_EQ(keys.keys(), GetParam().keys);
}

// Each case is named after its name field, and the empty prefix leaves that name alone.
INSTANTIATE_TEST_SUITE_P(, dataSortKeys, ::testing::ValuesIn(kSortClickCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
