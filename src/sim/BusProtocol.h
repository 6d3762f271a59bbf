#pragma once
#include "sim/FaultInjector.h"
#include "sim/HexText.h"
#include "sim/SimConfig.h"
#include "sim/SimReader.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The interface and the readers of one bus, answering one command frame at a
// time. Each reader is looked up by serial number at every command, so the
// reader list may grow between commands.
class BusProtocol {
public:
    struct Result {
        QList<QByteArray> lines;    // complete reply lines, SOH to EOT, in order
        bool memoryChanged = false;
    };

    BusProtocol(QList<SimReader>& readers, const InterfaceConfig& busInterface,
                FaultInjector& faults)
        : m_readers(readers), m_interface(busInterface), m_faults(faults)
    {
    }
    virtual ~BusProtocol() = default;

    // `content` is everything between SOH and EOT of one command frame.
    virtual Result handle(const QByteArray& content) = 0;

protected:
    static QByteArray line(const QByteArray& text) { return '\x01' + text + '\x04'; }

    // The body of a hexadecimal command frame: one space, then upper-case
    // hexadecimal digits. Anything else is not a command of either bus.
    static std::optional<QByteArray> hexBody(const QByteArray& content)
    {
        if (!content.startsWith(' '))
            return std::nullopt;
        QByteArray body = content.mid(1);
        if (!hextext::isUpperHex(body))
            return std::nullopt;
        return body;
    }

    SimReader* findReader(quint32 serial)
    {
        for (SimReader& r : m_readers) {
            if (r.serial() == serial)
                return &r;
        }
        return nullptr;
    }

    QList<SimReader>& m_readers;
    InterfaceConfig m_interface;
    FaultInjector& m_faults;
};
