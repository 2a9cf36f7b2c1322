// Unsaved text kept for a crash or a kill, and the offers at start-up of what killed programs
// and killed saves left behind.

#include <ctime>

#include "app/TForm1.h"
#include "recovery/RecoveryWriter.h"
#include "saving/BackupRecords.h"

namespace pemrin {

namespace {

// How long after the last change the recovery file is written, and how long changes may go on
// before it is written all the same.
constexpr int kQuietMs = 2000;
constexpr auto kLongestWait = std::chrono::seconds(10);

std::string LocalTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  char text[32] = "";
  if (::localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

}  // namespace

RecoveryWriter& TForm1::Recovery() {
  if (!recovery_) recovery_ = std::make_unique<RecoveryWriter>();
  return *recovery_;
}

// Each change waits for the typing to pause; a long run of changes does not wait for ever.
void TForm1::ScheduleRecoveryWrite() {
  const auto now = std::chrono::steady_clock::now();
  if (!recoveryDueSince_) recoveryDueSince_ = now;
  if (now - *recoveryDueSince_ < kLongestWait) platform_.ScheduleRecovery(kQuietMs);
}

void TForm1::RecoveryTimer() {
  recoveryDueSince_.reset();
  if (!Modified) {
    DiscardRecovery();
    return;
  }
  Recovery().Post({FileTitle, DocumentIdentity, richEdit_.Text()});
}

void TForm1::DiscardRecovery() {
  if (recovery_) recovery_->PostRemove();
}

void TForm1::EndOfSession() {
  if (Modified) {
    Recovery().Post({FileTitle, DocumentIdentity, richEdit_.Text()});
  } else {
    DiscardRecovery();
  }
  if (recovery_) recovery_->Flush();
  // An end by a signal or a lost session skips the window's close.
  RemovePreviewCopies();
}

void TForm1::OfferLeftovers() {
  OfferLeftBackups();
  OfferLeftRecoveries();
}

void TForm1::OfferLeftBackups() {
  for (LeftBackup& left : FindLeftBackups()) {
    const MsgResult answer = platform_.MessageBox(
        "ファイル " + left.target + " の保存が途中で終わっています。保存前の内容が " + left.backup +
            " に残っています。元に戻しますか？",
        "保存の中断", MsgButtons::YesNo, MsgIcon::Warning, MsgResult::Yes);
    if (answer != MsgResult::Yes) {
      DiscardLeftBackup(left);
      continue;
    }
    if (!RestoreLeftBackup(left)) {
      ReleaseLeftBackup(left);  // offered again at the next start
      throw PemrinError("ファイル " + left.target + " を作成できません");
    }
    if (left.target == FileTitle && !Modified) LoadDocument(FileTitle);
  }
}

void TForm1::OfferLeftRecoveries() {
  std::vector<LeftRecovery> left = FindLeftRecoveries();
  std::size_t next = 0;
  for (; next < left.size(); ++next) {
    const RecoverySnapshot& snapshot = left[next].snapshot;
    const std::string name = snapshot.path.empty() ? "(新規作成)" : snapshot.path;
    const MsgResult answer =
        platform_.MessageBox("保存されていない編集内容が見つかりました。復元しますか？\n\n" + name +
                                 "\n" + LocalTime(left[next].savedAt),
                             "編集内容の復元", MsgButtons::YesNo, MsgIcon::Warning, MsgResult::Yes);
    if (answer == MsgResult::Yes) {
      OpenRecovered(snapshot);
      // The text is safe in this program's own recovery file before the old one goes.
      EndOfSession();
      DiscardLeftRecovery(left[next++]);
      break;
    }
    DiscardLeftRecovery(left[next]);
  }
  for (; next < left.size(); ++next) ReleaseLeftRecovery(left[next]);  // offered next time
}

// The recovered text as a modified document under its old path, so that Save writes it where
// it belonged, after the check for changes made on disk since.
void TForm1::OpenRecovered(const RecoverySnapshot& snapshot) {
  ResetCompletion();
  richEdit_.SetText(snapshot.text);
  if (ColoringOnOpen) ColorAllTags();
  richEdit_.SetFocus();
  richEdit_.SetSelStart(0);
  UpdateStatusBar();
  FilePath = snapshot.path;
  FileTitle = snapshot.path;
  OpenDialogFileName = OpenDialogInitialDir = snapshot.path;
  SetDocumentIdentity(snapshot.identity);
  RichEdit1Change();
}

}  // namespace pemrin
