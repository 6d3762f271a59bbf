#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

// The bus a simulator serves. On real hardware it follows from the baud rate
// (9600 for the HLM:BUS, 28800 for the M:BUS); here it is chosen up front and
// the simulator answers only the commands of its own bus.
enum class BusKind { Hlm, Mbus };

enum class InterfaceModel { IFX700, IFX710, IFX721 };

struct InterfaceConfig {
    InterfaceModel model = InterfaceModel::IFX710;
    quint32 serial = 0x12345;
    // Without a bus signal the HLM:BUS interfaces answer the search with "08...".
    bool busSignal = true;
};

struct ReaderConfig {
    quint32 serial = 0;
    int slotCount = 2000;    // 2000 or 4000
    int version = 0x205;    // three hexadecimal digits, 0x205 is shown as 2.0.5
};

struct FaultConfig {
    int refuseSelects = 0;  // the next N page or sub-page selects are refused
    int refuseWrites = 0;   // the next N memory writes are refused
    QList<quint32> refusingReaders{}; // readers that refuse every memory write
    // M:BUS: the next N memory writes get a refused acknowledgement and no
    // echo (a refused write above is acknowledged and echoes the old memory).
    int refuseWriteAcks = 0;
    int dropEvery = 0;      // every K-th reply line is lost; 0 loses none
    int delayEvery = 0;     // every K-th reply line is written delayEveryMs late; 0 none
    int delayEveryMs = 0;
    int silentAfter = -1;   // after N command frames nothing is answered; -1 never
};

struct SimConfig {
    BusKind bus = BusKind::Hlm;
    InterfaceConfig busInterface;
    QList<ReaderConfig> readers;
    FaultConfig faults;
    int replyDelayMs = 0;
    // Replies take the wire time of the command and of their own bytes at the
    // bus's baud rate, and go out one after another (see WireTime.h).
    bool lineTiming = false;
    int mbusFillers = 0;    // "." lines before every M:BUS acknowledgement
};

// The interface a bus gets unless told otherwise: an IFX710 with serial
// 74565 on the HLM:BUS, an IFX721 on the M:BUS.
InterfaceConfig defaultInterface(BusKind bus);
// A bus with its default interface and these readers, without faults.
SimConfig simConfigFor(BusKind bus, QList<ReaderConfig> readers);

// Empty when the configuration can be served; otherwise what is wrong with it.
QString validateSimConfig(const SimConfig& config);
