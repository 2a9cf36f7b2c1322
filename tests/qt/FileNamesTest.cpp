// File names are bytes: a name that is not UTF-8 (Latin-1, Shift_JIS) reaches the program as
// the bytes of that very file from a drop, the file dialogs and the template list, and is
// never taken for its look-alike whose name holds U+FFFD (what Qt shows in its place).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QAction>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <optional>

#include "MainWindowFixture.h"
#include "app/UserFolders.h"
#include "qt/DroppedFiles.h"
#include "qt/FileDialogs.h"
#include "qt/PathText.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt::testing {
namespace {

const std::string kLatin1 = "caf\xE9.html";
const std::string kShiftJis = "\x83\x65\x83\x58\x83\x67.html";  // テスト.html

std::string Bytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of the test's own, removed by its bytes (Qt's own removal cannot name every file).
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pemrin-names.XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

// The name Qt would use for `name`: its text with U+FFFD, encoded back.
std::string LookAlike(const std::string& name) {
  return Bytes(QtPath(name));
}

// Runs `answer` on the next modal window of type T to open (a message box shown over a dialog,
// say), from the event loop.
template <typename T>
void AnswerNext(std::function<void(T*)> answer) {
  AnswerNextModal([answer](QWidget*) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
      if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
        timer->stop();
        timer->deleteLater();
        answer(modal);
      }
    });
    timer->start();
  });
}

// Types `name` into the file dialog's name field, as the user would.
void TypeName(QFileDialog* dialog, const QString& name) {
  auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(field, nullptr);
  field->setText(name);
}

TEST(DroppedFilePaths, AreTheBytesOfTheFileUrlsPaths) {
  QMimeData mime;
  mime.setData("text/uri-list",
               "file:///tmp/caf%E9.html\r\n"
               "file:///tmp/%83e%83X%83g.html\r\n"
               "file:///tmp/a%20b%25c.html\r\n"
               "file://localhost/tmp/local.html\r\n"
               "file://elsewhere/tmp/remote.html\r\n"
               "https://example.org/page.html\r\n"
               "file:///tmp/%E6%97%A5%E6%9C%AC.html\r\n");
  EXPECT_EQ(DroppedFilePaths(&mime),
            (std::vector<std::string>{"/tmp/" + kLatin1, "/tmp/" + kShiftJis, "/tmp/a b%c.html",
                                      "/tmp/local.html", "/tmp/日本.html"}));
  EXPECT_TRUE(DroppedFilePaths(nullptr).empty());
}

TEST(PathBytes, TakeALookAlikeNameOnlyForTheOneEntryItStandsFor) {
  ScratchFolder scratch;
  const std::string& root = scratch.path;
  const std::string shown = QtPath(kLatin1).toStdString();  // caf\uFFFD.html
  std::filesystem::create_directories(root + "only/latin1");
  std::filesystem::create_directories(root + "both");
  std::filesystem::create_directories(root + "twin");
  std::filesystem::create_directories(root + "d\xE9");
  WriteBytes(root + "only/" + kLatin1, "");
  WriteBytes(root + "both/" + kLatin1, "");
  WriteBytes(root + "both/" + LookAlike(kLatin1), "");
  WriteBytes(root + "twin/" + LookAlike(kLatin1), "");
  WriteBytes(root + "d\xE9/page.html", "");
  const struct {
    std::string path;  // as Qt gives it, UTF-8
    std::optional<std::string> bytes;
  } cases[] = {
      {root + "only/plain.html", root + "only/plain.html"},
      {root + "only/" + shown, root + "only/" + kLatin1},
      {root + "both/" + shown, std::nullopt},  // two entries look alike
      {root + "twin/" + shown, root + "twin/" + LookAlike(kLatin1)},
      {root + "nothing/" + shown, std::nullopt},
      {root + QtPath("d\xE9").toStdString() + "/page.html", root + "d\xE9/page.html"},
      {root + QtPath("d\xE9").toStdString() + "/" + shown, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathBytes(QString::fromStdString(c.path)), c.bytes) << c.path;
  }
}

TEST(FileNames, ADroppedFileThatIsNotUtf8IsOpenedShownAndSavedNotItsLookAlike) {
  ScratchFolder pages;
  const std::string& folder = pages.path;
  for (const std::string& name : {kLatin1, kShiftJis}) {
    const std::string path = folder + name;
    WriteBytes(path, "<P>" + name + "</P>");
    WriteBytes(folder + LookAlike(name), "look-alike");
    MainWindowFixture fixture;
    fixture.Start();
    QMimeData mime;
    QByteArray url = "file://" + QByteArray::fromStdString(path).toPercentEncoding("/") + "\r\n";
    mime.setData("text/uri-list", url);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(fixture.window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(fixture.window.get(), &drop);
    // The window opens a dropped file once the drop itself has ended.
    QCoreApplication::processEvents();

    EXPECT_EQ(fixture.window->Form().FilePath, path);
    EXPECT_EQ(fixture.window->Control().Text(), "<P>" + name + "</P>");
    EXPECT_EQ(fixture.window->windowTitle(), "Pemrin v1.37 " + ShownText(path));
    fixture.window->Control().SetSelStart(0);
    fixture.window->Control().ReplaceSelectionAsUser("x");
    fixture.window->MenuSet().N2->trigger();
    EXPECT_EQ(ReadBytes(path), "x<P>" + name + "</P>");
    EXPECT_EQ(ReadBytes(folder + LookAlike(name)), "look-alike");
  }
}

// The file dialogs show caf\xE9.html as caf\uFFFD.html; choosing that opens (or saves over) the
// file it stands for, and when a file of that very name lies beside it the choice is refused,
// not guessed.
TEST(FileNames, TheFileDialogsTakeALookAlikeNameOnlyWhenItNamesOneFile) {
  ScratchFolder pages;
  const std::string& folder = pages.path;
  const QString shown = QtPath(folder + kLatin1);
  WriteBytes(folder + kLatin1, "<P>latin1</P>");
  MainWindowFixture fixture;
  fixture.Start();

  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    TypeName(dialog, shown);
    static_cast<QDialog*>(dialog)->accept();  // as its Open button does
  });
  fixture.window->MenuSet().Open1->trigger();
  EXPECT_EQ(fixture.window->Form().FilePath, folder + kLatin1);
  EXPECT_EQ(fixture.window->Control().Text(), "<P>latin1</P>");

  WriteBytes(folder + LookAlike(kLatin1), "look-alike");
  QString refusal;
  bool dialogStayed = false;
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    AnswerNext<QMessageBox>([&](QMessageBox* box) {
      refusal = box->text();
      box->accept();
    });
    TypeName(dialog, shown);
    static_cast<QDialog*>(dialog)->accept();  // as its Open button does
    dialogStayed = dialog->isVisible();
    dialog->reject();
  });
  fixture.window->MenuSet().Open1->trigger();
  EXPECT_TRUE(dialogStayed);
  EXPECT_EQ(refusal, QString::fromUtf8("不正なファイル名 - ") + shown + ".");
  EXPECT_EQ(fixture.window->Form().FilePath, folder + kLatin1);
  EXPECT_EQ(fixture.window->Control().Text(), "<P>latin1</P>");

  // Saving over the one file the name stands for asks first, as for any existing file.
  std::filesystem::remove(folder + LookAlike(kLatin1));
  fixture.window->Control().ReplaceSelectionAsUser("x");
  QString question;
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    AnswerNext<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    TypeName(dialog, shown);
    static_cast<QDialog*>(dialog)->accept();
  });
  fixture.window->MenuSet().SaveAs1->trigger();
  EXPECT_TRUE(question.contains("caf\\xE9.html")) << question.toStdString();
  EXPECT_EQ(ReadBytes(folder + kLatin1), "x<P>latin1</P>");
  EXPECT_FALSE(std::filesystem::exists(folder + LookAlike(kLatin1)));
}

// A name typed without an extension takes the chosen filter's, as in the platform's dialogs.
TEST(FileNames, TheSaveDialogAddsTheChosenFiltersExtension) {
  ScratchFolder folder;
  const struct {
    int filter;  // 0 *.html, 1 *.htm, 2 *.txt
    const char* typed;
    const char* chosen;
  } cases[] = {
      {0, "memo", "memo.html"},      {1, "memo", "memo.htm"}, {2, "memo", "memo.txt"},
      {2, "memo.html", "memo.html"},  // a name with an extension keeps it
      {0, "memo.txt", "memo.txt"},
  };
  for (const auto& c : cases) {
    AnswerNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->selectNameFilter(dialog->nameFilters().at(c.filter));
      TypeName(dialog, QString::fromUtf8(c.typed));
      static_cast<QDialog*>(dialog)->accept();  // as its Save button does
    });
    EXPECT_EQ(ChooseFileToSave(nullptr, "", folder.path), folder.path + c.chosen)
        << c.filter << " " << c.typed;
  }
}

TEST(FileNames, TheTemplateListShowsTheBytesOfANameAndReadsThatFile) {
  const std::string own = UserDataFolder(true) + "caf\xE9.tlt";
  WriteBytes(own, "<CAFE>\r\n");
  WriteBytes(UserDataFolder() + LookAlike("caf\xE9.tlt"), "<LOOK-ALIKE>\r\n");
  MainWindowFixture fixture;
  fixture.Start();
  QStringList listed;
  AnswerNextModal([&](QWidget* modal) {
    auto* list = modal->findChild<QListWidget*>("FileListBox1");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
    const QList<QListWidgetItem*> items = list->findItems("caf\\xE9.tlt", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    list->setCurrentItem(items.first());
    modal->findChild<QPushButton*>("Button1")->click();
  });
  fixture.window->MenuSet().New1->trigger();
  EXPECT_TRUE(listed.contains("new.tlt"));
  EXPECT_TRUE(listed.contains(QtPath("caf\xE9.tlt")));  // the look-alike, listed apart
  EXPECT_EQ(fixture.window->Control().Text(), "<CAFE>\r\n");
  std::filesystem::remove_all(UserDataFolder());
}

}  // namespace
}  // namespace pemrin::qt::testing
