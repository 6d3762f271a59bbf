/*
 * Moves the settings between the INI file and an AppSettings instance. Each read function loads
 * the file again through IniDocument and copies only its own keys into the given instance. A
 * missing or rejected entry falls back to the value of a default-constructed AppSettings, and
 * loadAppSettings runs all five readers on fresh defaults. The two writers load the file for
 * update, set their keys as text and save the whole document, so every other line is kept. A key
 * must be read and written under the same section constant.
 */
#include "settings/AppSettings.h"

#include "settings/CodePages.h"
#include "settings/IniDocument.h"
#include "settings/PortType.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString TimeSett = QStringLiteral("TimeSett");
const QString ProgSett = QStringLiteral("ProgSett");
const QString ReportSett = QStringLiteral("ReportSett");

// A missing key, or text that is not a whole decimal number, gives the fallback: "42" gives 42,
// while "0x2A" or "4 2" gives the fallback.
int readInt(const IniDocument& ini, const QString& section, const QString& key, int fallback)
{
    const auto text = ini.value(section, key);
    if (!text)
        return fallback;
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    return ok ? value : fallback;
}

// The fallback is passed on as 1 or 0, and any integer other than zero reads as true: "2" gives
// true, "no" gives the fallback.
bool readBool(const IniDocument& ini, const QString& section, const QString& key, bool fallback)
{
    return readInt(ini, section, key, fallback ? 1 : 0) != 0;
}

// A time-out of zero or less would make a step timer fire at once or never.
int readTimeOut(const IniDocument& ini, const QString& key, int fallback)
{
    const int value = readInt(ini, TimeSett, key, fallback);
    return value > 0 ? value : fallback;
}

// A key that is present with an empty value gives an empty string, not the fallback; only a
// missing section or key gives the fallback.
QString readText(const IniDocument& ini, const QString& section, const QString& key,
                 const QString& fallback)
{
    return ini.value(section, key).value_or(fallback);
}

void setInt(IniDocument& ini, const QString& section, const QString& key, int value)
{
    ini.setValue(section, key, QString::number(value));
}

void setBool(IniDocument& ini, const QString& section, const QString& key, bool value)
{
    ini.setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

QString AppSettings::lastPortName() const
{
    // The system name wins, and aLastPortNo is used only when no name was stored: an empty
    // aLastPort with aLastPortNo 3 gives "COM3", and with 0 gives an empty string.
    if (!aLastPort.isEmpty())
        return aLastPort;
    return aLastPortNo > 0 ? QStringLiteral("COM%1").arg(aLastPortNo) : QString();
}

QStringList parseExtraPorts(const QString& text)
{
    QStringList ports;
    // Empty text still splits into one empty part, which is dropped, so an empty setting gives an
    // empty list; " a ;; b " gives "a" and "b".
    for (const QString& part : text.split(QLatin1Char(';')))
        if (const QString port = part.trimmed(); !port.isEmpty())
            ports << port;
    return ports;
}

QString settingsFilePathFor(const QString& executablePath)
{
    const QFileInfo info(executablePath);
    QString base = info.fileName();
    // Only the last extension is replaced, because suffix() is the text after the last dot:
    // "VEK02.x86.exe" loses 4 characters. A name without a dot keeps its whole name and gets
    // ".ini".
    if (const QString suffix = info.suffix(); !suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return info.path() + QLatin1Char('/') + base + QStringLiteral(".ini");
}

AppSettings loadAppSettings(const QString& iniPath)
{
    // Each reader reloads the file; two of them read aSendReport from the same key, so the order
    // here does not change the result.
    AppSettings s;
    readMainWindowSettings(iniPath, s);
    readDialogSettings(iniPath, s);
    readFolderSetting(iniPath, s);
    readReportIndexSetting(iniPath, s);
    readLastPortSettings(iniPath, s);
    return s;
}

void readMainWindowSettings(const QString& iniPath, AppSettings& into)
{
    // A default-constructed instance supplies every fallback, so a rejected value gives the
    // struct's default, not the value `into` held before.
    const AppSettings defaults;
    const IniDocument ini = IniDocument::load(iniPath);
    into.TimeOutProtokol = readTimeOut(ini, QStringLiteral("TimeOutProtokol"), defaults.TimeOutProtokol);
    into.TimeOutRead = readTimeOut(ini, QStringLiteral("TimeOutRead"), defaults.TimeOutRead);
    into.TimeOutWrite = readTimeOut(ini, QStringLiteral("TimeOutWrite"), defaults.TimeOutWrite);
    into.aRefreshScroll = readBool(ini, ProgSett, QStringLiteral("aRefreshScroll"), defaults.aRefreshScroll);
    into.aSendReport = readBool(ini, ReportSett, QStringLiteral("aSendReport"), defaults.aSendReport);
    into.aExtraPorts = parseExtraPorts(readText(ini, ProgSett, QStringLiteral("aExtraPorts"), {}));
    // An empty or unknown name fails isSupported and gives the default code page; for example
    // "aCodePage=", which readText returns as an empty string.
    const QString codePage = readText(ini, ProgSett, QStringLiteral("aCodePage"), defaults.aCodePage);
    into.aCodePage = CodePages::isSupported(codePage) ? codePage : defaults.aCodePage;
    into.aReplyPaced = readBool(ini, ProgSett, QStringLiteral("aReplyPaced"), defaults.aReplyPaced);
    into.aPlanDatabase = readText(ini, ProgSett, QStringLiteral("aPlanDatabase"), {}).trimmed();
}

void readDialogSettings(const QString& iniPath, AppSettings& into)
{
    const AppSettings defaults;
    const IniDocument ini = IniDocument::load(iniPath);
    into.aSendReport = readBool(ini, ReportSett, QStringLiteral("aSendReport"), defaults.aSendReport);
    // The port type is kept under [TimeSett]; a number outside 0..2, such as 5, gives the default
    // instead.
    const int portType = readInt(ini, TimeSett, QStringLiteral("aUSBorSerial"), defaults.aUSBorSerial);
    into.aUSBorSerial = PortType::isValid(portType) ? portType : defaults.aUSBorSerial;
}

void readFolderSetting(const QString& iniPath, AppSettings& into)
{
    into.aVTDFolderPath = readText(IniDocument::load(iniPath), ProgSett, QStringLiteral("aVTDFolderPath"), {});
}

void readReportIndexSetting(const QString& iniPath, AppSettings& into)
{
    into.aReportIndx = readInt(IniDocument::load(iniPath), ProgSett, QStringLiteral("aReportIndx"),
                               AppSettings().aReportIndx);
}

void readLastPortSettings(const QString& iniPath, AppSettings& into)
{
    const IniDocument ini = IniDocument::load(iniPath);
    into.aLastPort = readText(ini, ProgSett, QStringLiteral("aLastPort"), {});
    into.aLastPortNo = readInt(ini, ProgSett, QStringLiteral("aLastPortNo"), AppSettings().aLastPortNo);
}

bool writeSettings(const QString& iniPath, const AppSettings& values, QString* error)
{
    // A file that exists but cannot be read ends the write here, so its contents are never
    // replaced by a document holding only these keys. A missing file starts from an empty
    // document.
    auto loaded = IniDocument::loadForUpdate(iniPath, error);
    if (!loaded)
        return false;
    IniDocument& ini = *loaded;
    setInt(ini, TimeSett, QStringLiteral("aUSBorSerial"), values.aUSBorSerial);
    setInt(ini, TimeSett, QStringLiteral("TimeOutProtokol"), values.TimeOutProtokol);
    setInt(ini, TimeSett, QStringLiteral("TimeOutRead"), values.TimeOutRead);
    setInt(ini, TimeSett, QStringLiteral("TimeOutWrite"), values.TimeOutWrite);
    setBool(ini, ReportSett, QStringLiteral("aSendReport"), values.aSendReport);
    setBool(ini, ProgSett, QStringLiteral("aRefreshScroll"), values.aRefreshScroll);
    // Written as is, without quotes; aPlanDatabase, aLastPort and aLastPortNo are not written by
    // this function.
    ini.setValue(ProgSett, QStringLiteral("aVTDFolderPath"), values.aVTDFolderPath);
    setInt(ini, ProgSett, QStringLiteral("aReportIndx"), values.aReportIndx);
    ini.setValue(ProgSett, QStringLiteral("aExtraPorts"), values.aExtraPorts.join(QLatin1Char(';')));
    ini.setValue(ProgSett, QStringLiteral("aCodePage"), values.aCodePage);
    setBool(ini, ProgSett, QStringLiteral("aReplyPaced"), values.aReplyPaced);
    return ini.save(iniPath, error);
}

bool writeLastPort(const QString& iniPath, const QString& portName, QString* error)
{
    // Static, so the pattern is compiled once; letter case is ignored, so "com7" matches too.
    static const QRegularExpression comPort(QStringLiteral("^COM(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto loaded = IniDocument::loadForUpdate(iniPath, error);
    if (!loaded)
        return false;
    IniDocument& ini = *loaded;
    ini.setValue(ProgSett, QStringLiteral("aLastPort"), portName);
    // Only a "COM" + digits name sets aLastPortNo: "COM12" stores 12, while for "ttyUSB0" the
    // file's old aLastPortNo stays.
    if (const auto match = comPort.match(portName); match.hasMatch())
        ini.setValue(ProgSett, QStringLiteral("aLastPortNo"), match.captured(1));
    return ini.save(iniPath, error);
}
