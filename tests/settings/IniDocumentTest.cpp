/*
 * Checks how IniDocument reads and writes profile-style settings files. It parses a document from
 * bytes, looks values up by section and key, changes values in place and writes the bytes back.
 * Text that was not touched must come back exactly as it was.
 */
#include "settings/IniDocument.h"

#include <gtest/gtest.h>

TEST(IniDocument, ReadsValuesLikeWindowsProfileFiles)
{
    // The input starts with a byte order mark and uses CRLF line ends. Section and key names match
    // without regard to case, spaces around keys and values are trimmed, lines starting with ; are
    // skipped, and the quotes around a value are removed.
    const auto ini = IniDocument::fromBytes("\xEF\xBB\xBF[TimeSett]\r\n"
                                            "  timeoutread = 250 \r\n"
                                            ";TimeOutWrite=1\r\n"
                                            "TimeOutRead=999\r\n"
                                            "[ProgSett]\r\n"
                                            "aVTDFolderPath=\"Site A\"\r\n"
                                            "[timesett]\r\n"
                                            "TimeOutWrite=444\r\n");
    EXPECT_EQ(ini.value("TIMESETT", "TimeOutRead"), QString("250")); // first occurrence counts
    EXPECT_EQ(ini.value("TimeSett", "TimeOutWrite"), std::nullopt);  // only the first section counts
    EXPECT_EQ(ini.value("ProgSett", "aVTDFolderPath"), QString("Site A"));
    EXPECT_EQ(ini.value("ReportSett", "aSendReport"), std::nullopt);
}

TEST(IniDocument, WritingChangesOnlyTheValuesWritten)
{
    // Holds everything an edit must keep: a comment line, a foreign section, a value with
    // backslashes and quotes, blank lines and a last line with no line end.
    const QByteArray original = "\xEF\xBB\xBF; other program\r\n"
                                "[Other]\r\n"
                                "Zeta=1\r\n"
                                "Alpha=C:\\x\\\"y\"\r\n"
                                "\r\n"
                                "[ProgSett]\r\n"
                                "Foreign=keep me\r\n"
                                "aReportIndx=2\r\n"
                                "\r\n"
                                "[Tail]\r\n"
                                "T=1"; // no final line end
    auto ini = IniDocument::fromBytes(original);
    ini.setValue("ProgSett", "aReportIndx", "0");
    ini.setValue("PROGSETT", "aVTDFolderPath", "A");
    ini.setValue("TimeSett", "TimeOutRead", "300");

    // An existing key is replaced where it stands. A new key for an existing section goes after
    // that section's last key and before the blank line, and a section that is missing is added at
    // the end. The unterminated last line gains the file's CRLF before the added text, and the
    // added text itself ends without one.
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF; other program\r\n"
                                        "[Other]\r\n"
                                        "Zeta=1\r\n"
                                        "Alpha=C:\\x\\\"y\"\r\n"
                                        "\r\n"
                                        "[ProgSett]\r\n"
                                        "Foreign=keep me\r\n"
                                        "aReportIndx=0\r\n"
                                        "aVTDFolderPath=A\r\n"
                                        "\r\n"
                                        "[Tail]\r\n"
                                        "T=1\r\n"
                                        "[TimeSett]\r\n"
                                        "TimeOutRead=300"));
}

TEST(IniDocument, AValueCannotBreakIntoLinesOfItsOwn)
{
    auto ini = IniDocument::fromBytes("[ProgSett]\n");
    // The value carries both an LF and a CRLF break, plus text that would look like a new section
    // and key.
    ini.setValue("ProgSett", "aVTDFolderPath", "A\n[TimeSett]\r\nTimeOutRead=1");
    const auto reread = IniDocument::fromBytes(ini.toBytes());
    EXPECT_EQ(reread.value("TimeSett", "TimeOutRead"), std::nullopt);
    // The line breaks are dropped from the value, so everything stays on the key's own line and
    // the file keeps its LF ending.
    EXPECT_EQ(reread.toBytes(), QByteArray("[ProgSett]\naVTDFolderPath=A[TimeSett]TimeOutRead=1\n"));
}
