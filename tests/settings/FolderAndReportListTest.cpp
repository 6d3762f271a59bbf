/*
 * Checks the folder and report lists the settings dialog offers. listFolders walks the program
 * folder into an ordered list of entries with depths, and findFolderEntry maps a saved path back
 * to an index in that list. listReports and initialReportSelection supply the template list and
 * the template selected first.
 */
#include "settings/FolderList.h"
#include "settings/ReportList.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Expected paths use the platform separator, because the listing and the lookup are expected to
// return paths in that form.
QString native(const char* path)
{
    return QDir::toNativeSeparators(QString::fromUtf8(path));
}

} // namespace

TEST(FolderList, EveryFolderBeforeItsSubFoldersWithIndents)
{
    TempProgramFolder folder;
    folder.makeFolder("b/A");
    folder.makeFolder("A/B/C");
    folder.makeFolder("A/a2");
    folder.makeFolder(".hidden");
    folder.writeFile("A/file.vtd", "x");
    // A link back to the program folder must not make the walk endless.
    QFile::link(folder.path(), folder.file("A/loop"));

    // The root is the empty path at depth 0. Names sort without regard to case, so a2 comes before
    // B and A before b. The hidden folder and the file are left out, and the link is listed once
    // as a folder but is not entered.
    EXPECT_EQ(listFolders(folder.path()), (QList<FolderEntry>{
                                              {"", 0},
                                              {native("A"), 1},
                                              {native("A/a2"), 2},
                                              {native("A/B"), 2},
                                              {native("A/B/C"), 3},
                                              {native("A/loop"), 2},
                                              {native("b"), 1},
                                              {native("b/A"), 2},
                                          }));
}

TEST(FolderList, FindsTheSavedFolderRegardlessOfLetterCase)
{
    const QList<FolderEntry> entries{{"", 0}, {"Site A", 1}, {native("Site A/Door 3"), 2}};
    EXPECT_EQ(findFolderEntry(entries, "site a"), 1);
    EXPECT_EQ(findFolderEntry(entries, native("SITE A/door 3")), 2);
    EXPECT_EQ(findFolderEntry(entries, ""), 0);
    EXPECT_EQ(findFolderEntry(entries, "Site B"), 0);
    // A name not in the list, or a path leading out of the program folder, falls back to index 0,
    // the program folder itself.
    EXPECT_EQ(findFolderEntry(entries, native("../outside")), 0);
}

TEST(ReportList, ListsTemplatesOfTheProgramFolderOnly)
{
    TempProgramFolder folder;
    folder.writeFile("cards.fr3", "");
    folder.writeFile("B.FR3", "");
    folder.writeFile("a.fr3", "");
    folder.writeFile("notes.txt", "");
    folder.makeFolder("sub");
    folder.writeFile("sub/inner.fr3", "");
    // Only files directly in the folder whose names end in .fr3, in any letter case, are listed,
    // sorted without regard to case; notes.txt and the file inside sub are not.
    EXPECT_EQ(listReports(folder.path()), QStringList({"a.fr3", "B.FR3", "cards.fr3"}));
}

TEST(ReportList, SavedPositionOutsideTheListSelectsTheFirst)
{
    // A saved index is kept only when 0 <= saved < count. With 3 reports, 1 stays 1, while 3, 5
    // and negative values select 0. With no reports the result is -1, meaning nothing is selected.
    const struct {
        int saved, count, selected;
    } cases[] = {
        {1, 3, 1}, {5, 3, 0}, {3, 3, 0}, {-1, 3, 0}, {-7, 3, 0}, {0, 0, -1}, {-1, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(initialReportSelection(c.saved, c.count), c.selected)
            << c.saved << " of " << c.count;
}
