/*
 * Checks how answers to the interface search are read on both buses and how the port list is built
 * for choosing a port. evaluateScanAnswer sorts a line into echo, interface, no signal or ignored,
 * and gives model and serial for an interface. buildPortList merges system and extra ports,
 * appends the offline and refresh items, picks the one that starts selected, and gives log lines.
 */
#include "support/QtPrinters.h"

#include "link/PortList.h"
#include "link/ScanAnswer.h"

#include <gtest/gtest.h>

// On HLM:BUS, the first character picks the model and the rest is a hex serial, so 0123 gives 291
// and 12345 gives 74565. An answer starting 08 means no signal. On M:BUS only a - followed by
// three characters counts as an interface.
TEST(LinkScanAnswer, EvaluatesTheInterfaceAnswersOfBothSides)
{
    using Kind = ScanAnswer::Kind;
    struct Case {
        Bus side;
        QString line;
        Kind kind;
        QString model;
        QString serial;
    };
    const Case cases[] = {
        {Bus::Hlm, ".3F", Kind::Echo, "", ""},
        {Bus::Hlm, "00123", Kind::Interface, "IFX700", "291"},
        {Bus::Hlm, "A12345", Kind::Interface, "IFX710", "74565"},
        {Bus::Hlm, "0800", Kind::NoSignal, "", ""},
        {Bus::Hlm, "08123", Kind::NoSignal, "", ""},
        {Bus::Hlm, "AXYZ", Kind::Ignored, "", ""}, // a serial number that is no number
        {Bus::Mbus, "-123", Kind::Interface, "IFX721", "0"},
        {Bus::Mbus, "-001", Kind::Interface, "IFX721", "0"},
        {Bus::Mbus, "-12", Kind::Ignored, "", ""},
        {Bus::Mbus, "+123", Kind::Ignored, "", ""},
        {Bus::Mbus, "A12345", Kind::Ignored, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const ScanAnswer a = evaluateScanAnswer(c.side, c.line);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.model, c.model);
        EXPECT_EQ(a.serial, c.serial);
    }
}

// The last port is selected when it is listed, and offline is selected otherwise. Extra ports
// follow the system ones without repeating any of them, and an empty list logs an error.
TEST(LinkPortList, PreselectsTheLastPortElseOffline)
{
    struct Case {
        QStringList system, extra;
        QString last;
        QStringList items;
        int selected;
    };
    const Case cases[] = {
        {{"ttyS0", "ttyUSB0"}, {}, "ttyUSB0", {"ttyS0", "ttyUSB0", "offline", "refresh"}, 1},
        {{"ttyS0", "ttyUSB0"}, {}, "", {"ttyS0", "ttyUSB0", "offline", "refresh"}, 2},
        {{"ttyS0"}, {}, "ttyACM9", {"ttyS0", "offline", "refresh"}, 1},
        {{"ttyS0"}, {"/dev/pts/3", "ttyS0"}, "/dev/pts/3", {"ttyS0", "/dev/pts/3", "offline", "refresh"}, 1},
        {{}, {}, "ttyS0", {"offline", "refresh"}, 0},
    };
    for (const Case& c : cases) {
        const PortListing listing = buildPortList(c.system, c.extra, c.last);
        EXPECT_EQ(listing.items, c.items);
        EXPECT_EQ(listing.selected, c.selected);
    }
    EXPECT_EQ(buildPortList({}, {}, {}).logLines, QStringList({"> [ERROR] Ports do not exists: 0 found!"}));
    EXPECT_TRUE(isPortItem("/dev/pts/3"));
    EXPECT_FALSE(isPortItem("offline"));
    EXPECT_FALSE(isPortItem("refresh"));
}
