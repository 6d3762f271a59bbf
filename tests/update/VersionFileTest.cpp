/*
 * Table-driven tests of the pure helpers behind the update check: splitting and reading the
 * version file, deciding whether a download may be started, and building the log line for a
 * network error. Each failure message names the input row that produced it.
 */
#include "update/NetworkErrorLine.h"
#include "update/StartDecision.h"
#include "update/VersionFile.h"
#include "support/QtPrinters.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

TEST(versionFile, GetFieldSplitsWithoutTrimming)
{
    // Field numbers count from 1; field 0, or any field past the last, gives an empty string, and
    // spaces and line breaks stay in the field.
    const struct {
        const char* text;
        int n;
        const char* field;
    } cases[] = {
        {"3.1;1234", 1, "3.1"},   {"3.1;1234", 2, "1234"}, {"3.1", 2, ""},         {"3.1;1234;", 2, "1234"},
        {"3.1;", 2, ""},          {"1;2;3", 3, "3"},       {"1;2;3", 4, ""},       {"3.1;1234\n", 2, "1234\n"},
        {"", 1, ""},              {";x", 1, ""},           {"a;b", 0, ""},         {" 3.1 ; 12 ", 2, " 12 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(separatedField(QString::fromLatin1(c.text), QLatin1Char(';'), c.n), QString::fromLatin1(c.field))
            << c.text << " field " << c.n;
}

TEST(versionFile, VersionNumberDropsTheFirstFullStopOnly)
{
    const struct {
        const char* text;
        bool ok;
        qint64 value;
    } cases[] = {
        {"3.0", true, 30},  {"3.1", true, 31},  {"3.10", true, 310}, {"4", true, 4},      {"0.9", true, 9},
        {"3.0.1", false, 0}, {"", false, 0},    {"3.x", false, 0},   {" 3.1", false, 0},  {"3.1\n", false, 0},
        {"-3.1", false, 0}, {"3..1", false, 0}, {".", false, 0},
    };
    // The first full stop is removed and the rest parsed as one integer: "3.10" gives 310 and
    // "0.9" gives 9, while "3..1" leaves ".1", which fails; a sign, a leading space or a trailing
    // line break also fails.
    for (const auto& c : cases) {
        const VersionNumberResult r = versionFileNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(r.value, c.value) << c.text;
        else
            EXPECT_FALSE(r.error.isEmpty()) << c.text;
    }
    // The error quotes the text after the full stop was dropped.
    EXPECT_EQ(versionFileNumber("3.0.1").error, "'30.1' is not a valid integer value");
}

TEST(versionFile, TheThirdFieldIsTheChecksumWithoutLineBreaks)
{
    // The third field loses its line break but keeps its letter case.
    const VersionFile v = parseVersionFile("3.1;1234;ABCdef\r\n");
    EXPECT_EQ(v.version, "3.1");
    EXPECT_EQ(v.sizeText, "1234");
    EXPECT_EQ(v.sha256, "ABCdef");
    EXPECT_EQ(parseVersionFile("3.1;1234").sha256, "");
}

TEST(startDecision, OnlyHttpsWithTheAnnouncedSizeAndChecksumMayStart)
{
    const QByteArray exe = "#!/bin/sh\necho new\n";
    const QString size = QString::number(exe.size());
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(exe, QCryptographicHash::Sha256).toHex());
    const QUrl https("https://updates.example/nyxtasoftware/VEK/vek02");
    const QUrl http("http://updates.example/nyxtasoftware/VEK/vek02");
    // The scheme is matched without regard to case, and http is refused even with the right size
    // and digest. The size text must equal the decimal byte count exactly, so a leading zero or a
    // line break fails. An empty digest is not checked; a present one must match in either letter
    // case, and 63 characters fail.
    const struct {
        QUrl url;
        VersionFile file;
        StartDecision expected;
    } cases[] = {
        {https, {"3.1", size, {}}, StartDecision::Start},
        {https, {"3.1", size, sha}, StartDecision::Start},
        {https, {"3.1", size, sha.toUpper()}, StartDecision::Start},
        {http, {"3.1", size, sha}, StartDecision::NotHttps},
        {QUrl("HTTPS://updates.example/x"), {"3.1", size, {}}, StartDecision::Start},
        {QUrl("ftp://updates.example/x"), {"3.1", size, {}}, StartDecision::NotHttps},
        {QUrl(), {"3.1", size, {}}, StartDecision::NotHttps},
        {https, {"3.1", QString::number(exe.size() + 1), {}}, StartDecision::WrongSize},
        {https, {"3.1", size + "\n", {}}, StartDecision::WrongSize},
        {https, {"3.1", "0" + size, {}}, StartDecision::WrongSize},
        {https, {"3.1", {}, {}}, StartDecision::WrongSize},
        {https, {"3.1", size, QString(64, QLatin1Char('0'))}, StartDecision::WrongChecksum},
        {https, {"3.1", size, sha.left(63)}, StartDecision::WrongChecksum},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideStart(c.url, exe, c.file), c.expected)
            << c.url.toString().toStdString() << " " << c.file.sizeText.toStdString() << " "
            << c.file.sha256.toStdString();
    EXPECT_EQ(refusalLogLine(StartDecision::WrongSize), "> Wrong size. Please, try again");
    // A decision that allows the start has no refusal line.
    EXPECT_TRUE(refusalLogLine(StartDecision::Start).isEmpty());
}

TEST(networkErrorLine, TheErrorKindsInTheirOrder)
{
    // The 404 case quotes both the reason text and the HTTP code; refused connections and failed
    // handshakes share the socket form, and redirect errors use the general form, which has no ">
    // " prefix.
    EXPECT_EQ(networkErrorLine(QNetworkReply::ContentNotFoundError, 404, "Not Found"),
              "> IError protocol: Not Found; HTTP code: 404");
    EXPECT_EQ(networkErrorLine(QNetworkReply::RemoteHostClosedError, 0, "closed"),
              "> IError: connection was closed gracefully!");
    EXPECT_EQ(networkErrorLine(QNetworkReply::ConnectionRefusedError, 0, "refused"), "> Socket IError: refused");
    EXPECT_EQ(networkErrorLine(QNetworkReply::SslHandshakeFailedError, 0, "bad cert"), "> Socket IError: bad cert");
    EXPECT_EQ(networkErrorLine(QNetworkReply::TooManyRedirectsError, 0, "loop"), "General IError: loop");
    EXPECT_EQ(networkErrorLine(QNetworkReply::InsecureRedirectError, 0, "to http"), "General IError: to http");
}
