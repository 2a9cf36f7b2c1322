// The save path on real files: which way a save takes, what the file keeps, the temporary files
// of killed saves, and the backups of in-place saves that were killed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "ProgramFolder.h"
#include "app/AtomicFile.h"
#include "app/UserFolders.h"
#include "saving/BackupRecords.h"

namespace pemrin::testing {
namespace {

namespace fs = std::filesystem;

// The return value of stat is ignored, so for a path that cannot be statted every field stays zero
// from the value-initialised struct; inode checks then compare against 0.
struct stat StatOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// One row of the save-path table: prepare shapes the page before the save, keepsInode says whether
// the saved page must be the same inode as before, and check runs against the page after the save.
struct SaveCase {
  const char* name;
  std::function<bool(const fs::path& page)> prepare;  // false: the case cannot be made here
  bool keepsInode;
  std::function<void(const fs::path& page)> check;
};

// The hard-link row is the only one that expects the inode kept. The mode, attribute and owner
// rows expect a new inode that still carries what was set on the old one.
TEST(SavePath, TheFileKeepsWhatANewFileCouldNotCarry) {
  const SaveCase cases[] = {
      {"a plain file is replaced by a new one with its mode",
       [](const fs::path& page) { return ::chmod(page.c_str(), 0640) == 0; }, false,
       [](const fs::path& page) { EXPECT_EQ(StatOf(page).st_mode & 07777, 0640u); }},
      {"a second hard link sees the new text",
       [](const fs::path& page) {
         // A second name for the page. Its row expects the same inode afterwards, so reading
         // through this name must give the saved bytes.
         fs::create_hard_link(page, page.string() + ".link");
         return true;
       },
       true,
       [](const fs::path& page) { EXPECT_EQ(ReadFileBytes(page.string() + ".link"), "new"); }},
      {"a user. attribute is copied to the new file",
       [](const fs::path& page) {
         // The attribute value is three bytes with no terminator. The check reads it into a zeroed
         // eight-byte buffer so that EXPECT_STREQ sees "web".
         return ::setxattr(page.c_str(), "user.origin", "web", 3, 0) == 0;
       },
       false,
       [](const fs::path& page) {
         char value[8] = {};
         EXPECT_EQ(::getxattr(page.c_str(), "user.origin", value, sizeof value), 3);
         EXPECT_STREQ(value, "web");
       }},
      {"another user's file keeps its owner and group",
       [](const fs::path& page) {
         // Giving the file to uid and gid 65534 only works for root. For anyone else prepare
         // returns false and the row is skipped.
         return ::geteuid() == 0 && ::chown(page.c_str(), 65534, 65534) == 0;
       },
       false,
       [](const fs::path& page) {
         EXPECT_EQ(StatOf(page).st_uid, 65534u);
         EXPECT_EQ(StatOf(page).st_gid, 65534u);
       }},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    const fs::path page = folder.dir / "page.html";
    WriteFileBytes(page, "old");
    // A skipped row still got a fresh ProgramFolder, so no later row sees its page.
    if (!c.prepare(page)) continue;
    const ino_t inode = StatOf(page).st_ino;
    FileIdentity written;
    ASSERT_EQ(ReplaceFileContents(page, "new", &written), WriteStatus::kOk);
    EXPECT_EQ(ReadFileBytes(page), "new");
    // The inode is compared with keepsInode, not tested for a change on its own, so a save that
    // took the wrong way fails in either direction.
    EXPECT_EQ(StatOf(page).st_ino == inode, c.keepsInode);
    // The identity ReplaceFileContents reports must match the file now at the path, not the one
    // that was there before.
    EXPECT_EQ(written, IdentityOfPath(page));
    c.check(page);
    // No temporary file, backup or record is left.
    for (const auto& entry : fs::directory_iterator(folder.dir)) {
      // Temporary and backup names in these tests start with a dot (see the stale names and the
      // .bak name below), so any dot name left here is a leftover of the save.
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
    // Checked after every row, so a completed save must leave the user state folder empty.
    EXPECT_TRUE(fs::is_empty(UserStateFolder(true)));
  }
}

// The link targets are relative to the links' folder. The dangling link must create
// real/gone.html. loop1 and loop2 point at each other, so they resolve to no file and the save
// must report kCannotCreate.
TEST(SavePath, SymbolicLinksAreWrittenThroughEvenWhenTheirFileIsMissing) {
  ProgramFolder folder;
  fs::create_directory(folder.dir / "real");
  WriteFileBytes(folder.dir / "real" / "a.html", "old");
  fs::create_symlink("real/a.html", folder.dir / "link.html");
  fs::create_symlink("real/gone.html", folder.dir / "dangling.html");
  fs::create_symlink("loop2.html", folder.dir / "loop1.html");
  fs::create_symlink("loop1.html", folder.dir / "loop2.html");

  ASSERT_EQ(ReplaceFileContents(folder.Path("link.html"), "new"), WriteStatus::kOk);
  ASSERT_EQ(ReplaceFileContents(folder.Path("dangling.html"), "made"), WriteStatus::kOk);
  EXPECT_EQ(ReplaceFileContents(folder.Path("loop1.html"), "x"), WriteStatus::kCannotCreate);
  // Writing through must leave the links as links, not turn them into regular files.
  EXPECT_TRUE(fs::is_symlink(folder.dir / "link.html"));
  EXPECT_TRUE(fs::is_symlink(folder.dir / "dangling.html"));
  EXPECT_EQ(ReadFileBytes(folder.dir / "real" / "a.html"), "new");
  EXPECT_EQ(ReadFileBytes(folder.dir / "real" / "gone.html"), "made");
}

TEST(SavePath, TemporaryFilesOfKilledSavesGoAndOthersStay) {
  ProgramFolder folder;
  WriteFileBytes(folder.dir / "a.html", "old");
  // A process that has ended: a child reaped at once.
  const pid_t child = ::fork();
  // The child exits at once and waitpid reaps it, so its pid no longer names a running process
  // when the save looks at the temporary names.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  // Stale names follow the pattern dot, file name, dead pid, a number, .tmp. Both differ only in
  // the number, so every counter value counts.
  const std::string stale[] = {".a.html." + dead + ".17.tmp", ".a.html." + dead + ".3.tmp"};
  // Each kept name breaks exactly one part of that pattern: a live pid, another file, a
  // non-numeric counter, or no leading dot.
  const std::string kept[] = {
      ".a.html.1.17.tmp",            // process 1 runs
      ".b.html." + dead + ".1.tmp",  // another file's
      ".a.html." + dead + ".x.tmp",  // not of the program's kind
      "a.html." + dead + ".1.tmp",
  };
  for (const std::string& name : stale) WriteFileBytes(folder.dir / name, "part");
  for (const std::string& name : kept) WriteFileBytes(folder.dir / name, "part");
  ASSERT_EQ(ReplaceFileContents(folder.Path("a.html"), "new"), WriteStatus::kOk);
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(folder.dir / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder.dir / name)) << name;
}

// An in-place save killed after its backup was made: the record stays unlocked, as a killed
// program leaves it.
void LeaveKilledInPlaceSave(const fs::path& page, const std::string& old, const std::string& torn,
                            bool backupWhole, bool newBytesWhole) {
  // Same dot-name, two-number .bak pattern that the killed-save test later expects to be gone.
  const fs::path backup = page.parent_path() / ("." + page.filename().string() + ".1.2.bak");
  BackupRecord record;
  ASSERT_TRUE(record.Begin(page.string()));
  // The size noted is that of the old text. A half-written backup (backupWhole false) is then
  // shorter than noted.
  ASSERT_TRUE(record.Note(backup.string(), static_cast<std::int64_t>(old.size())));
  WriteFileBytes(backup, backupWhole ? old : old.substr(0, old.size() / 2));
  WriteFileBytes(page, torn);
  // Only when newBytesWhole is set does the record say the new text was written completely.
  if (newBytesWhole) record.NoteWritten();
}

// By the table, the box appears only in the two torn rows. In those rows the backup is whole, the
// written mark is missing and the page no longer holds the old text. A half backup, an untouched
// page, or a completed write is not offered. In every row the record and the backup are gone
// afterwards.
TEST(KilledInPlaceSave, TheNextStartOffersTheBackupOnlyWhenTheFileWasTouched) {
  const struct {
    const char* name;
    bool backupWhole;
    bool newBytesWhole;
    const char* fileAfterKill;
    MsgResult answer;
    bool offered;
    const char* fileAfter;
  } cases[] = {
      {"torn, restored", true, false, "new text and th", MsgResult::Yes, true, "the old text"},
      {"torn, kept as it is", true, false, "new text and th", MsgResult::No, true,
       "new text and th"},
      {"killed while backing up", false, false, "the old text", MsgResult::Yes, false,
       "the old text"},
      {"killed before writing", true, false, "the old text", MsgResult::Yes, false, "the old text"},
      {"killed after writing", true, true, "the new text", MsgResult::Yes, false, "the new text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    const fs::path page = folder.dir / "page.html";
    LeaveKilledInPlaceSave(page, "the old text", c.fileAfterKill, c.backupWhole, c.newBytesWhole);
    // The page is passed as the program argument, so Start loads it into the editor before any
    // leftover is offered.
    folder.platform.arguments = {page.string()};
    folder.Start();
    // The answer is queued before OfferLeftovers runs, because the box is answered while it is
    // shown.
    folder.platform.boxAnswers = {c.answer};
    folder.form.Run([&] { folder.form.OfferLeftovers(); });
    ASSERT_EQ(folder.platform.boxes.size(), c.offered ? 1u : 0u);
    if (c.offered) {
      EXPECT_NE(folder.platform.boxes[0].text.find(page.string()), std::string::npos);
      EXPECT_EQ(folder.platform.boxes[0].buttons, MsgButtons::YesNo);
    }
    EXPECT_EQ(ReadFileBytes(page), c.fileAfter);
    EXPECT_EQ(folder.editor.Text(), c.fileAfter);  // a restored document is read again
    EXPECT_TRUE(fs::is_empty(UserStateFolder(true)));
    EXPECT_FALSE(fs::exists(folder.dir / ".page.html.1.2.bak"));
  }
}

// running is still open (Begin without End) when FindLeftBackups looks, so a live save's backup
// must not be taken for a leftover. End at the end closes it.
TEST(KilledInPlaceSave, ARunningSavesRecordIsNotOffered) {
  ProgramFolder folder;
  BackupRecord running;
  ASSERT_TRUE(running.Begin(folder.Path("page.html")));
  ASSERT_TRUE(running.Note(folder.Path(".page.html.1.2.bak"), 3));
  WriteFileBytes(folder.dir / ".page.html.1.2.bak", "old");
  WriteFileBytes(folder.dir / "page.html", "ne");
  EXPECT_TRUE(FindLeftBackups().empty());
  running.End();
}

}  // namespace
}  // namespace pemrin::testing
