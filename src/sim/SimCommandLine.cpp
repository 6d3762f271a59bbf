/*
 * Declares the simulator's options on a QCommandLineParser and turns the parsed values into
 * SimOptions. parse resets the options and checks the bus first, because the default interface
 * depends on it. It then fills in readers, the interface, counts and faults, and ends with
 * validateSimConfig. Each helper reports an error through fail, which stores the text and returns
 * false so callers can return its result directly. A help request also returns false but sets
 * m_help and leaves the error text alone.
 */
#include "sim/SimCommandLine.h"

SimCommandLine::SimCommandLine()
{
    m_parser.setApplicationDescription(QStringLiteral(
        "Simulates a bus interface and card readers on a pseudo-terminal.\n"
        "Prints the device path on its first line, then serves until ended."));
    m_parser.addHelpOption();
    m_parser.addOptions({
        {QStringLiteral("bus"), QStringLiteral("Bus to serve: hlm or mbus."), QStringLiteral("bus")},
        {QStringLiteral("reader"),
         QStringLiteral("A reader: decimal serial number, 2000 or 4000 slots (default 2000), "
                        "version in hexadecimal digits (default 205). Repeatable."),
         QStringLiteral("serial[:slots[:version]]")},
        {QStringLiteral("interface"),
         QStringLiteral("Interface model IFX700 or IFX710 (HLM:BUS, default IFX710:74565) "
                        "or IFX721 (M:BUS), with a decimal serial number."),
         QStringLiteral("model[:serial]")},
        {QStringLiteral("no-signal"),
         QStringLiteral("The HLM:BUS interface reports a missing bus signal.")},
        {QStringLiteral("state"), QStringLiteral("Reader memory file, loaded at start and saved after every write."),
         QStringLiteral("file")},
        {QStringLiteral("link"), QStringLiteral("Symbolic link to the device, removed at the end."),
         QStringLiteral("path")},
        {QStringLiteral("delay"), QStringLiteral("Delay of every reply in milliseconds."), QStringLiteral("ms")},
        {QStringLiteral("line-timing"),
         QStringLiteral("Delay every reply by the wire time of the command and of the reply at the "
                        "bus's baud rate (HLM:BUS 9600 baud, 10 bits a byte; M:BUS 28800 baud, "
                        "11 bits a byte); replies go out one after another. Adds to --delay.")},
        {QStringLiteral("fillers"), QStringLiteral("\".\" lines before every M:BUS acknowledgement."),
         QStringLiteral("n")},
        {QStringLiteral("refuse-selects"), QStringLiteral("Refuse the next n page or sub-page selects."),
         QStringLiteral("n")},
        {QStringLiteral("refuse-writes"), QStringLiteral("Refuse the next n memory writes."),
         QStringLiteral("n")},
        {QStringLiteral("refuse-writes-of"),
         QStringLiteral("The reader with this decimal serial number refuses every memory write. Repeatable."),
         QStringLiteral("serial")},
        {QStringLiteral("drop-every"), QStringLiteral("Lose every k-th reply line."), QStringLiteral("k")},
        {QStringLiteral("delay-every"),
         QStringLiteral("Write every k-th reply line ms milliseconds late; the lines after it "
                        "wait behind it. Lines are counted as for --drop-every."),
         QStringLiteral("k:ms")},
        {QStringLiteral("silent-after"), QStringLiteral("Answer nothing after n commands."),
         QStringLiteral("n")},
        {{QStringLiteral("v"), QStringLiteral("verbose")},
         QStringLiteral("Trace commands and replies on standard error.")},
    });
}

bool SimCommandLine::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool SimCommandLine::parse(const QStringList& arguments)
{
    // The reset lets parse be called again without readers or refusing serials from an earlier
    // call piling up.
    m_options = {};
    if (!m_parser.parse(arguments))
        return fail(m_parser.errorText());
    // Help returns false without error text, so callers must check helpRequested before reporting
    // errorText.
    if (m_parser.isSet(QStringLiteral("help"))) {
        m_help = true;
        return false;
    }
    if (!m_parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(m_parser.positionalArguments().first()));

    SimConfig& config = m_options.config;
    // A missing --bus gives an empty value and fails here, so the bus option is required.
    const QString bus = m_parser.value(QStringLiteral("bus"));
    if (bus == QLatin1String("hlm"))
        config.bus = BusKind::Hlm;
    else if (bus == QLatin1String("mbus"))
        config.bus = BusKind::Mbus;
    else
        return fail(QStringLiteral("--bus must be hlm or mbus"));
    // The default is set before --interface is parsed, and --interface changes only the fields it
    // gives: a bare model keeps the default serial.
    config.busInterface = defaultInterface(config.bus);

    for (const QString& reader : m_parser.values(QStringLiteral("reader"))) {
        if (!parseReader(reader))
            return false;
    }
    if (m_parser.isSet(QStringLiteral("interface"))
        && !parseInterface(m_parser.value(QStringLiteral("interface"))))
        return false;
    // The signal flag is set after the interface, so --no-signal holds for any model.
    config.busInterface.busSignal = !m_parser.isSet(QStringLiteral("no-signal"));

    // Options left unset keep the values already in SimConfig, and the first bad value stops the
    // chain.
    if (!parseCount(QStringLiteral("delay"), &config.replyDelayMs)
        || !parseCount(QStringLiteral("fillers"), &config.mbusFillers)
        || !parseCount(QStringLiteral("refuse-selects"), &config.faults.refuseSelects)
        || !parseCount(QStringLiteral("refuse-writes"), &config.faults.refuseWrites)
        || !parseCount(QStringLiteral("drop-every"), &config.faults.dropEvery)
        || !parseCount(QStringLiteral("silent-after"), &config.faults.silentAfter)
        || !parseDelayEvery())
        return false;
    for (const QString& serial : m_parser.values(QStringLiteral("refuse-writes-of"))) {
        bool ok = false;
        // Each occurrence adds one serial, in command-line order.
        config.faults.refusingReaders.append(serial.toUInt(&ok));
        if (!ok)
            return fail(QStringLiteral("--refuse-writes-of %1: expected a decimal serial number").arg(serial));
    }
    config.lineTiming = m_parser.isSet(QStringLiteral("line-timing"));

    m_options.statePath = m_parser.value(QStringLiteral("state"));
    m_options.linkPath = m_parser.value(QStringLiteral("link"));
    m_options.verbose = m_parser.isSet(QStringLiteral("verbose"));

    // An empty string from validateSimConfig means the configuration is valid; otherwise its text
    // becomes the error.
    const QString invalid = validateSimConfig(config);
    return invalid.isEmpty() || fail(invalid);
}

bool SimCommandLine::parseReader(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    ReaderConfig reader;
    bool okSerial = false;
    // The optional fields start out valid, so they fail only when present and malformed.
    bool okSlots = true;
    bool okVersion = true;
    // 74565:4000:206 gives serial 74565, 4000 slots and version 0x206, while 74565 alone keeps the
    // defaults of ReaderConfig; an empty text fails the serial conversion.
    reader.serial = parts.value(0).toUInt(&okSerial);
    if (parts.size() > 1)
        reader.slotCount = parts[1].toInt(&okSlots);
    // The version is read as hexadecimal, so 205 becomes 0x205, which the protocols print back as
    // the digits 205.
    if (parts.size() > 2)
        reader.version = parts[2].toInt(&okVersion, 16);
    if (parts.size() > 3 || !okSerial || !okSlots || !okVersion)
        return fail(QStringLiteral("--reader %1: expected serial[:slots[:version]]").arg(text));
    m_options.config.readers.append(reader);
    return true;
}

bool SimCommandLine::parseInterface(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // toUpper makes the model match regardless of case.
    const QString model = parts.value(0).toUpper();
    InterfaceConfig& ifc = m_options.config.busInterface;
    if (model == QLatin1String("IFX700"))
        ifc.model = InterfaceModel::IFX700;
    else if (model == QLatin1String("IFX710"))
        ifc.model = InterfaceModel::IFX710;
    else if (model == QLatin1String("IFX721"))
        ifc.model = InterfaceModel::IFX721;
    else
        return fail(QStringLiteral("--interface %1: the model is IFX700, IFX710 or IFX721").arg(text));
    bool ok = true;
    if (parts.size() > 1)
        ifc.serial = parts[1].toUInt(&ok);
    if (parts.size() > 2 || !ok)
        return fail(QStringLiteral("--interface %1: expected model[:serial]").arg(text));
    return true;
}

bool SimCommandLine::parseCount(const QString& option, int* value)
{
    if (!m_parser.isSet(option))
        return true;
    bool ok = false;
    const int n = m_parser.value(option).toInt(&ok);
    // Zero is accepted and stored, so --fillers 0 is valid, while negative or non-numeric values
    // are refused.
    if (!ok || n < 0)
        return fail(QStringLiteral("--%1 needs a number of 0 or more").arg(option));
    *value = n;
    return true;
}

bool SimCommandLine::parseDelayEvery()
{
    const QString option = QStringLiteral("delay-every");
    if (!m_parser.isSet(option))
        return true;
    const QString text = m_parser.value(option);
    const QStringList parts = text.split(QLatin1Char(':'));
    bool okEvery = false;
    bool okMs = false;
    const int every = parts.value(0).toInt(&okEvery);
    const int ms = parts.value(1).toInt(&okMs);
    // There must be exactly two parts, with k at least 1: --delay-every 3:50 delays every third
    // reply line by 50 ms.
    if (parts.size() != 2 || !okEvery || !okMs || every < 1 || ms < 0)
        return fail(QStringLiteral("--delay-every %1: expected k:ms, k 1 or more and ms 0 or more").arg(text));
    m_options.config.faults.delayEvery = every;
    m_options.config.faults.delayEveryMs = ms;
    return true;
}
