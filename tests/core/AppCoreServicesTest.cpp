// The services the core assembles for the window: the file operations ask
// the inputs the window gives only while it gives them, and the start-up ends
// through the empty update check when the program has given none.
#include "CoreFixture.h"
#include "core/CoreTables.h"
#include "data/ReaderTable.h"
#include "files/FileOperationInputs.h"
#include "files/ReaderFileOperations.h"
#include "support/ReaderFileBuilder.h"

namespace {

class NoteInputs : public FileOperationInputs {
public:
    std::optional<NewFileName> askNewFileName() override { return std::nullopt; }
    std::optional<qint32> askNewSerialNumber() override { return std::nullopt; }
    std::optional<QString> askNote(const QString&) override
    {
        ++asked;
        return QStringLiteral("Back door");
    }
    int asked = 0;
};

class AppCoreServicesTest : public CoreFixture {};

TEST_F(AppCoreServicesTest, TheFileOperationsAskTheInputsGivenAndNobodyOnceTheyAreTakenBack)
{
    ASSERT_TRUE(ReaderFileBuilder(1111).write(programFolder() + "/A.vtd"));
    bool startupFinished = false;
    QObject::connect(core.get(), &AppCore::startupFinished, [&] { startupFinished = true; });
    core->startUp();
    core->windowShown();
    ASSERT_TRUE(runEventsUntil([this] { return !core->loadingInProgress(); }));
    EXPECT_TRUE(startupFinished); // no update check given: the start-up ends with the loading

    Table& readers = core->tables().tblVEKReaders();
    const QString before = readers.asText(ReaderField::Note);
    NoteInputs inputs;
    core->setFileInputs(&inputs);
    core->setFileInputs(nullptr); // the window has gone
    core->fileOperations().editNote();
    EXPECT_EQ(inputs.asked, 0);
    EXPECT_EQ(readers.asText(ReaderField::Note), before);

    core->setFileInputs(&inputs);
    core->fileOperations().editNote();
    EXPECT_EQ(inputs.asked, 1);
    EXPECT_EQ(readers.asText(ReaderField::Note), QStringLiteral("Back door"));
}

} // namespace
