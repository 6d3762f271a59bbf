#include "CliCommandRig.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "support/ReaderFileBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeReader(const QString& path, qint32 serial, const std::function<void(Table&)>& edit = {})
{
    ASSERT_TRUE(ReaderFileBuilder(serial).edit(edit).write(path));
}

class cliReaders : public ::testing::Test, protected CliCommandRig {};

TEST_F(cliReaders, PrintsOneLinePerReaderFileInTableOrder)
{
    writeReader(dir.filePath("B.vtd"), 2, [](Table& cards) {
        cards.first();
        setFieldValue(cards, CardField::Version, 0x206);
        setFieldValue(cards, CardField::ASAdr, 5);
        setFieldValue(cards, CardField::RelayT, 7);
        setFieldValue(cards, CardField::REX, 2);
    });
    writeReader(dir.filePath("A;1.vtd"), 1);
    // Control characters of a name reach the terminal escaped.
    writeReader(dir.filePath("C\x1b[2J\t.vtd"), 3);
    QDir(dir.path()).mkdir("B");
    writeReader(dir.filePath("B/B_20240101_120000.vtd"), 2);

    ASSERT_EQ(run({"readers", "--folder", dir.path()}), 0) << errors.toStdString();
    EXPECT_EQ(output, "A\\;1.vtd;1;;0;3;Door open sensor\n"
                      "B.vtd;2;2.0.6;5;3.5;Door opener protocol\n"
                      "C\\x1b[2J\\t.vtd;3;;0;3;Door open sensor\n");
    EXPECT_TRUE(errors.startsWith("> Loading files. [th")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("> Loading completed. [th"));
}

TEST_F(cliReaders, MissingFolderIsAnError)
{
    EXPECT_EQ(run({"readers", "--folder", dir.filePath("missing")}), 2);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(errors.contains("no such folder"));
}

} // namespace
