/*
 * Builds simulator configurations with bus-matched interface defaults and checks a configuration
 * before it is served. simConfigFor pairs a bus with the interface from defaultInterface and the
 * given readers, leaving faults, delays and fillers at their defaults. validateSimConfig checks
 * the interface, then the readers, then the fault and delay numbers, and returns the first problem
 * it finds as text, so only one message is reported at a time.
 */
#include "sim/SimConfig.h"

#include <QSet>
#include <utility>

InterfaceConfig defaultInterface(BusKind bus)
{
    return bus == BusKind::Hlm ? InterfaceConfig{InterfaceModel::IFX710, 0x12345, true}
                               : InterfaceConfig{InterfaceModel::IFX721, 0, true};
}

SimConfig simConfigFor(BusKind bus, QList<ReaderConfig> readers)
{
    SimConfig config;
    config.bus = bus;
    config.busInterface = defaultInterface(bus);
    config.readers = std::move(readers);
    return config;
}

QString validateSimConfig(const SimConfig& config)
{
    const bool hlm = config.bus == BusKind::Hlm;
    const InterfaceConfig& ifc = config.busInterface;
    // The model must match the bus: only the IFX721 may sit on the M:BUS, and it may not sit on
    // the HLM:BUS.
    if (hlm && ifc.model == InterfaceModel::IFX721)
        return QStringLiteral("the IFX721 serves the M:BUS only");
    if (!hlm && ifc.model != InterfaceModel::IFX721)
        return QStringLiteral("the IFX700 and IFX710 serve the HLM:BUS only");
    // The search answer has four serial digits on the IFX700 and five on the IFX710.
    if (ifc.model == InterfaceModel::IFX700 && ifc.serial > 0xFFFF)
        return QStringLiteral("an IFX700 serial number must be below 65536");
    // No serial limit is checked for the IFX721.
    if (ifc.model == InterfaceModel::IFX710 && ifc.serial > 0xFFFFF)
        return QStringLiteral("an IFX710 serial number must be below 1048576");
    // Turning the bus signal off is accepted only on the HLM:BUS.
    if (!ifc.busSignal && !hlm)
        return QStringLiteral("a missing bus signal is reported on the HLM:BUS only");

    // Search answers carry five serial digits on the HLM:BUS and six on the M:BUS;
    // serial 0 is the M:BUS answer for "nothing found".
    const quint32 maxSerial = hlm ? 0xFFFFF : 0xFFFFFF;
    QSet<quint32> serials;
    for (const ReaderConfig& r : config.readers) {
        // Zero is refused on both buses. For example, serial 0x100000 passes on the M:BUS but
        // fails on the HLM:BUS, whose limit is 0xFFFFF.
        if (r.serial == 0 || r.serial > maxSerial)
            return QStringLiteral("reader serial number %1 is out of range 1 to %2")
                .arg(r.serial).arg(maxSerial);
        // The set holds the serials checked so far, so a second reader with the same serial fails
        // even when its other settings differ.
        if (serials.contains(r.serial))
            return QStringLiteral("reader serial number %1 is given twice").arg(r.serial);
        serials.insert(r.serial);
        if (r.slotCount != 2000 && r.slotCount != 4000)
            return QStringLiteral("reader %1: slots must be 2000 or 4000").arg(r.serial);
        if (r.version < 0 || r.version > 0xFFF)
            return QStringLiteral("reader %1: the version has at most three hexadecimal digits")
                .arg(r.serial);
    }

    const FaultConfig& f = config.faults;
    // silentAfter alone may be -1, its "never" value; every other count must be zero or more.
    if (f.refuseSelects < 0 || f.refuseWrites < 0 || f.refuseWriteAcks < 0 || f.dropEvery < 0 || f.silentAfter < -1
        || f.delayEvery < 0 || f.delayEveryMs < 0)
        return QStringLiteral("fault counts must not be negative");
    if (config.replyDelayMs < 0 || config.mbusFillers < 0)
        return QStringLiteral("delay and filler count must not be negative");
    // An empty string means the configuration is accepted.
    return {};
}
