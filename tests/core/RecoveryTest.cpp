// Unsaved text kept in the user's state folder: written while the document has changes,
// removed once nothing is unsaved, and offered at the next start when its program was killed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ProgramFolder.h"
#include "app/UserFolders.h"

namespace pemrin::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> StateFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(UserStateFolder(true))) {
    names.push_back(entry.path().extension().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A program on page.html that typed "x" and was killed once its recovery file was written.
void RunAndKill(const fs::path& page, bool modified) {
  const pid_t child = ::fork();
  if (child == 0) {
    ProgramFolder folder;
    folder.platform.arguments = {page.string()};
    folder.Start();
    if (modified) folder.editor.ReplaceSelectionAsUser("x");
    folder.form.EndOfSession();
    ::_exit(0);  // no clean-up, as after a kill
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Recovery, IsKeptWhileTheDocumentHasChangesAndGoesWhenSaved) {
  ProgramFolder folder;
  WriteFileBytes(folder.dir / "page.html", "<P>old");
  folder.platform.arguments = {folder.Path("page.html")};
  folder.Start();
  folder.editor.ReplaceSelectionAsUser("x");
  EXPECT_EQ(folder.platform.recoveryDelays.back(), 2000);
  folder.form.RecoveryTimer();
  folder.form.EndOfSession();  // waits for the writer
  EXPECT_EQ(StateFiles(), (std::vector<std::string>{".lock", ".recovery"}));
  folder.form.Run([&] { folder.form.N2Click(); });
  folder.form.EndOfSession();
  EXPECT_EQ(StateFiles(), (std::vector<std::string>{".lock"}));
  // A second program does not take a running program's files for left ones.
  ProgramFolder second;
  second.Start();
  second.form.OfferLeftovers();
  EXPECT_TRUE(second.platform.boxes.empty());
  EXPECT_TRUE(folder.form.FormClose());
  EXPECT_TRUE(StateFiles().empty());
}

TEST(Recovery, AKilledProgramsTextIsOfferedAtTheNextStart) {
  for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
    SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
    ProgramFolder folder;
    const fs::path page = folder.dir / "page.html";
    WriteFileBytes(page, "<P>old");
    RunAndKill(page, true);
    RunAndKill(page, false);  // a killed program with nothing unsaved leaves nothing to offer
    folder.Start();
    folder.platform.boxAnswers = {answer};
    folder.form.Run([&] { folder.form.OfferLeftovers(); });
    ASSERT_EQ(folder.platform.boxes.size(), 1u);
    const ShownBox& box = folder.platform.boxes[0];
    EXPECT_EQ(box.text.rfind("保存されていない編集内容が見つかりました。復元しますか？", 0), 0u);
    EXPECT_NE(box.text.find(page.string()), std::string::npos);
    EXPECT_EQ(box.defaultButton, MsgResult::Yes);
    if (answer == MsgResult::Yes) {
      EXPECT_EQ(folder.editor.Text(), "x<P>old");
      EXPECT_EQ(folder.form.FilePath, page.string());
      EXPECT_TRUE(folder.form.Modified);
      EXPECT_TRUE(folder.form.ItemEnabled(MenuItem::N2));
      EXPECT_EQ(folder.form.Caption(), "Pemrin v1.37 " + page.string() + "(更新)");
      // Only this program's own recovery file is left, and Save writes where it belonged.
      EXPECT_EQ(StateFiles(), (std::vector<std::string>{".lock", ".recovery"}));
      folder.form.Run([&] { folder.form.N2Click(); });
      EXPECT_TRUE(folder.platform.errors.empty());
      EXPECT_EQ(ReadFileBytes(page), "x<P>old");
    } else {
      EXPECT_EQ(folder.editor.Text(), kDefaultDocument);
      EXPECT_TRUE(StateFiles().empty());
    }
    EXPECT_TRUE(folder.form.FormClose());
  }
}

TEST(Recovery, SaveAsksWhenTheFileChangedSinceTheKilledProgramLoadedIt) {
  ProgramFolder folder;
  const fs::path page = folder.dir / "page.html";
  WriteFileBytes(page, "<P>old");
  RunAndKill(page, true);
  WriteFileBytes(page, "<P>theirs, longer");
  folder.Start();
  folder.platform.boxAnswers = {MsgResult::Yes, MsgResult::No};
  folder.form.Run([&] { folder.form.OfferLeftovers(); });
  folder.form.Run([&] { folder.form.N2Click(); });
  ASSERT_EQ(folder.platform.boxes.size(), 2u);
  EXPECT_EQ(folder.platform.boxes[1].defaultButton, MsgResult::No);
  EXPECT_EQ(ReadFileBytes(page), "<P>theirs, longer");
  folder.platform.boxAnswers = {MsgResult::No};  // closing without saving
  EXPECT_TRUE(folder.form.FormClose());
  EXPECT_TRUE(StateFiles().empty());
}

}  // namespace
}  // namespace pemrin::testing
