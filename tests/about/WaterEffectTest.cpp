#include "about/WaterEffect.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 4 field whose random source must not be asked.
WaterEffect field4()
{
    return WaterEffect(4, 4, [](int) {
        ADD_FAILURE() << "no random coordinate expected";
        return 0;
    });
}

} // namespace

TEST(waterEffect, SizeDampingAndDefaults)
{
    WaterEffect w(150, 110);
    EXPECT_EQ(w.width(), 150);
    EXPECT_EQ(w.height(), 110);
    EXPECT_EQ(w.damping(), 20);
    EXPECT_EQ(w.lightModifier(), 10);
    for (int bad : {0, 100, -5}) {
        EXPECT_FALSE(w.setDamping(bad));
        EXPECT_EQ(w.damping(), 20);
    }
    EXPECT_TRUE(w.setDamping(99));
    EXPECT_EQ(w.damping(), 99);
    w.setSize(-1, 10);
    EXPECT_EQ(w.width(), 0);
    EXPECT_EQ(w.height(), 0);
    w.blob(0, 0, 100, 1); // nothing to add to, and no crash
    w.step();
}

TEST(waterEffect, OneStepOnAFourByFourField)
{
    // Heights before the step (x across, y down):
    //   current(0,0) = 100, current(2,2) = -6, previous(3,3) = 10, all else 0.
    WaterEffect w = field4();
    w.setCurrent(0, 0, 100);
    w.setCurrent(2, 2, -6);
    w.setPrevious(3, 3, 10);
    w.step();
    // f = (100 - 20) * 256 / 100 = 204; new = f * (s / 4 - previous) / 256.
    // (0,0): three clamped neighbours are (0,0): s = 300 -> 75 -> 15300/256 = 59.
    EXPECT_EQ(w.current(0, 0), 59);
    // (1,0) and (0,1): (0,0) twice (once clamped): s = 200 -> 50 -> 39.
    EXPECT_EQ(w.current(1, 0), 39);
    EXPECT_EQ(w.current(0, 1), 39);
    // (1,1): (0,0) once and (2,2) once: s = 94 -> 23 -> 4692/256 = 18.
    EXPECT_EQ(w.current(1, 1), 18);
    // (2,2) itself: no neighbour holds anything: 0.
    EXPECT_EQ(w.current(2, 2), 0);
    // (3,2): (2,2) once: s = -6 -> -6/4 = -1 (toward zero, not -2)
    //   -> 204 * -1 / 256 = -0.8 -> 0 (toward zero, not -1).
    EXPECT_EQ(w.current(3, 2), 0);
    // (3,3): (2,2) once: s = -6 -> -1; minus previous 10: -11 -> -2244/256 = -8 (toward zero).
    EXPECT_EQ(w.current(3, 3), -8);
    // (2,0): nothing within reach: 0.
    EXPECT_EQ(w.current(2, 0), 0);
    // The fields swapped: previous is the field before the step.
    EXPECT_EQ(w.previous(0, 0), 100);
    EXPECT_EQ(w.previous(2, 2), -6);
    EXPECT_EQ(w.previous(3, 3), 0);
}

TEST(waterEffect, OneRenderOnAFourByFourPicture)
{
    QImage source(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, qRgb(10 + 60 * x, 20 + 50 * y, x == 0 ? 255 : 0));
    // One raised cell: current(2,1) = 1.
    WaterEffect w = field4();
    w.setCurrent(2, 1, 1);
    QImage target;
    w.draw(source, target);
    ASSERT_EQ(target.size(), QSize(4, 4));
    // (1,1): dx = current(0,1) - current(2,1) = -1, dy = 0: source(0,1) + 1 per channel, 255 stays 255.
    EXPECT_EQ(target.pixel(1, 1), qRgb(10 + 1, 70 + 1, 255));
    // (3,1): dx = current(2,1) - current(3,1) = 1: x + dx = 4 is outside: source(3,1) unchanged.
    EXPECT_EQ(target.pixel(3, 1), source.pixel(3, 1));
    // (2,0): dy = current(2,0) - current(2,1) = -1 (y - 1 clamped to 0): y + dy = -1 outside: unchanged.
    EXPECT_EQ(target.pixel(2, 0), source.pixel(2, 0));
    // (2,2): dy = current(2,1) - current(2,3) = 1, dx = 0: source(2,3) as it is.
    EXPECT_EQ(target.pixel(2, 2), source.pixel(2, 3));
    // A flat cell: unchanged.
    EXPECT_EQ(target.pixel(0, 3), source.pixel(0, 3));

    // render() is step() then draw(): after a step from this field, (2,1) is 0
    // and its neighbours hold 204 * (1/4 = 0) / 256 = 0: the picture is back.
    w.render(source, target);
    EXPECT_EQ(target, source.convertToFormat(QImage::Format_RGB32));
}

TEST(waterEffect, BlobsAddWithinTheRadiusAndPickARandomPlaceOutsideTheField)
{
    int asked = 0;
    WaterEffect w(10, 6, [&asked](int bound) {
        EXPECT_EQ(bound, 32767);
        ++asked;
        return 12; // 12 % (10 - 3) + 2 = 7 across, 12 % (6 - 3) + 2 = 2 down
    });
    w.blob(0, 0, 100, 1);
    EXPECT_EQ(w.current(0, 0), 100);
    EXPECT_EQ(w.current(1, 0), 100);
    EXPECT_EQ(w.current(0, 1), 100);
    EXPECT_EQ(w.current(1, 1), 0); // dx² + dy² = 2 > 1
    EXPECT_EQ(asked, 0);
    w.blob(-1, 99, 50, 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(w.current(7, 2), 50);
    EXPECT_EQ(w.current(6, 2), 50);
    EXPECT_EQ(w.current(7, 3), 50);

    // A field too small for a blob away from the edges takes its middle
    // instead of dividing by zero.
    WaterEffect tiny(3, 3, [](int) { return 5; });
    tiny.blob(-1, -1, 7, 1);
    EXPECT_EQ(tiny.current(1, 1), 7);
}
