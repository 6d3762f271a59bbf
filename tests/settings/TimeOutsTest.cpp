/*
 * Checks that time-out text is read as an integer limited to 200 to 999, with unreadable text,
 * decimals and low values giving 200, and that each of the three port types presets its three
 * time-outs while any other index gives none.
 */
#include "settings/PortType.h"
#include "settings/TimeOuts.h"

#include <gtest/gtest.h>

TEST(TimeOutRange, BoxTextBecomesAValueIn200To999)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"50", 200}, {"abc", 200}, {"", 200},   {"2.5", 200}, {"-5", 200},  {"1200", 999},
        {"200", 200}, {"999", 999}, {"225", 225}, {" 300 ", 300}, {"+250", 250},
    };
    // The text is printed in quotes so that a failing case shows its surrounding spaces.
    for (const auto& c : cases)
        EXPECT_EQ(TimeOutRange::fromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(PortType, PresetsTheTimeOuts)
{
    EXPECT_EQ(PortType::names(), QStringList({"RS232", "HLMBUS USB", "MBUS USB"}));
    EXPECT_EQ(timeOutPreset(PortType::RS232), (TimeOuts{500, 400, 400}));
    EXPECT_EQ(timeOutPreset(PortType::HlmbusUsb), (TimeOuts{300, 300, 300}));
    EXPECT_EQ(timeOutPreset(PortType::MbusUsb), (TimeOuts{250, 225, 225}));
    EXPECT_EQ(timeOutPreset(3), std::nullopt);
    EXPECT_EQ(timeOutPreset(-1), std::nullopt);
}
