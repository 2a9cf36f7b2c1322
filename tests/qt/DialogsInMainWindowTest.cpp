// The splash window, the version dialog and the settings dialog in the real main window.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include "MainWindowFixture.h"
#include "qt/AboutBox.h"
#include "qt/SettingsDialog.h"
#include "qt/SplashWindow.h"
#include "qt/TColorQColor.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt::testing {
namespace {

// Lets the expected texts be written as UTF-8 literals and compared with the QStrings that widgets
// return.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Records the windows as they are shown, with what the splash window looks like at that moment.
class ShowRecorder : public QObject {
 public:
  // A filter on the application sees the events of every object before they are delivered. The
  // destructor removes it, so a recorder that has gone out of scope no longer records anything.
  ShowRecorder() { qApp->installEventFilter(this); }
  ~ShowRecorder() override { qApp->removeEventFilter(this); }

  // Only Show events of top-level windows are recorded. Returning false lets every event go on to
  // its receiver, so recording does not change what the windows do.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget && widget->isWindow()) {
      shown << widget->objectName();
      if (widget->objectName() == "Form6") {
        splashFrameless = widget->windowFlags().testFlag(Qt::FramelessWindowHint);
        splashGeometry = widget->geometry();
      }
      // Whether a splash window still exists when the main window appears.
      if (qobject_cast<QMainWindow*>(widget)) splashAlive = widget->findChild<QWidget*>("Form6");
    }
    return false;
  }

  // Object names in the order the windows were shown. A window shown twice is listed twice.
  QStringList shown;
  bool splashFrameless = false;
  bool splashAlive = false;
  QRect splashGeometry;
};

// The recorder is created before Start, so it sees the splash window's Show. The splash must be
// the first window shown, and the main window must come after it.
TEST(SplashWindow, ShowsCentredAndBorderlessBeforeTheMainWindowAndIsGoneWhenItAppears) {
  MainWindowFixture fixture({}, QByteArray());  // no settings file: SPW is on
  fixture.window->setObjectName("Form1");
  ShowRecorder recorder;
  fixture.Start();
  ASSERT_GE(recorder.shown.size(), 2);
  EXPECT_EQ(recorder.shown.indexOf("Form6"), 0);
  EXPECT_GT(recorder.shown.indexOf("Form1"), 0);
  EXPECT_FALSE(recorder.splashAlive);
  EXPECT_TRUE(recorder.splashFrameless);
  // The geometry is taken when the splash is shown. A Manhattan distance of at most 2 pixels from
  // the screen centre allows for rounding when the odd size is centred.
  EXPECT_EQ(recorder.splashGeometry.size(), QSize(304, 104));
  const QPoint screenCentre = fixture.window->screen()->geometry().center();
  EXPECT_LE((recorder.splashGeometry.center() - screenCentre).manhattanLength(), 2);
  // The menu item reflects the SPW setting that start-up read.
  EXPECT_TRUE(fixture.window->MenuSet().N9->isChecked());
}

// Start-up goes on only once the splash window is on screen with its picture: one round of
// the waiting events left it an empty rectangle now and then.
TEST(SplashWindow, IsPaintedBeforeShowingItReturns) {
  // The splash is created, shown and destroyed directly, without Start, so that only ShowSplash
  // decides whether painting has happened by the time it returns.
  MainWindowFixture fixture;
  fixture.window->CreateSplash();
  auto* splash = fixture.window->findChild<SplashWindow*>("Form6");
  ASSERT_NE(splash, nullptr);
  fixture.window->ShowSplash();
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->Painted());
  fixture.window->DestroySplash();
}

// The default fixture starts with SPW=0, so triggering N9 turns the item on. Closing the window
// writes the ini file that is read back afterwards.
TEST(SplashWindow, IsNeverShownWithTheItemOffAndTheItemIsSavedAsSpw) {
  MainWindowFixture fixture;  // SPW=0
  fixture.window->setObjectName("Form1");
  ShowRecorder recorder;
  fixture.Start();
  EXPECT_FALSE(recorder.shown.contains("Form6"));
  EXPECT_FALSE(fixture.window->findChild<QWidget*>("Form6"));

  fixture.window->MenuSet().N9->trigger();
  EXPECT_TRUE(fixture.window->MenuSet().N9->isChecked());
  ASSERT_TRUE(fixture.window->close());
  EXPECT_TRUE(ReadFile(fixture.Path("pemrin.ini")).contains("SPW=1"));
}

// The callback runs while the modal dialog is open. It copies what it sees into locals, and these
// are checked only after trigger returns. Any other modal is closed so that trigger cannot block.
TEST(VersionDialog, ShowsItsItemsAndEnterClosesIt) {
  MainWindowFixture fixture;
  fixture.Start();
  QString title;
  QSize size;
  QStringList texts;
  bool linkLooksLikeALink = false;
  bool closedByEnter = false;
  AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<AboutBox*>(modal);
    if (!box) {
      modal->close();
      return;
    }
    title = box->windowTitle();
    size = box->size();
    for (const char* name : {"ProductName", "Version", "Label2", "Contact", "Label1"}) {
      if (auto* label = box->findChild<QLabel*>(name)) texts << label->text();
    }
    QLabel* link = box->Label1();
    linkLooksLikeALink = link->font().underline() &&
                         link->cursor().shape() == Qt::PointingHandCursor &&
                         link->palette().color(QPalette::WindowText) == QColor(0, 0, 255) &&
                         link->geometry() == QRect(8, 72, 294, 12);
    EXPECT_EQ(box->OKButton()->geometry(), QRect(116, 214, 75, 25));
    EXPECT_TRUE(box->OKButton()->isDefault());
    EXPECT_EQ(box->findChild<QLabel*>("Image1")->pixmap().size(), QSize(300, 100));
    // Enter must reach the default OK button, which closes the box. Visibility is read at once,
    // while the callback still runs.
    QTest::keyClick(box, Qt::Key_Return);
    closedByEnter = !box->isVisible();
  });
  fixture.window->MenuSet().A2->trigger();
  EXPECT_EQ(title, U("ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(size, QSize(308, 244));
  ASSERT_EQ(texts.size(), 5);
  EXPECT_EQ(texts[0], "Pemrin version 1.37   2001.9.12");
  EXPECT_TRUE(linkLooksLikeALink);
  EXPECT_TRUE(closedByEnter);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// What the desktop would open is caught by URL handlers; offscreen, nothing else can open it.
TEST(VersionDialog, TheLinkLineOpensOnlyTheWebPageTheLinkFileNames) {
  // The box is shown modeless and parented to the main window, so clicks can be sent to it with no
  // modal loop to answer.
  MainWindowFixture fixture;
  fixture.Start();
  AboutBox box(fixture.window->Form().ExeDir, fixture.window.get());
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // The receiver is used only for its anchorClicked(QUrl) slot and signal. Each URL handed to the
  // desktop for one of the five schemes is counted by the spy, including schemes that should be
  // refused.
  QTextBrowser receiver;
  QSignalSpy opened(&receiver, &QTextBrowser::anchorClicked);
  const QStringList schemes = {"http", "https", "file", "javascript", "ftp"};
  for (const QString& scheme : schemes) {
    QDesktopServices::setUrlHandler(scheme, &receiver, "anchorClicked");
  }

  // One case per link file. A null `opened` means a click must open nothing for that file.
  const struct {
    QByteArray link;     // the link file's bytes; empty: no file
    const char* opened;  // the address opened, or nullptr
  } cases[] = {
      {"[InternetShortcut]\r\nURL=https://example.org/pemrin/\r\n", "https://example.org/pemrin/"},
      {"[InternetShortcut]\nURL=http://example.org/a?b=1\n", "http://example.org/a?b=1"},
      {"[internetshortcut]\r\nurl=HTTPS://EXAMPLE.ORG/\r\n", "HTTPS://EXAMPLE.ORG/"},
      {"[InternetShortcut]\r\nURL=file:///etc/passwd\r\n", nullptr},
      {"[InternetShortcut]\r\nURL=javascript:alert(1)\r\n", nullptr},
      {"[InternetShortcut]\r\nURL=ftp://example.org/\r\n", nullptr},
      {"[InternetShortcut]\r\nURL=https://example.org/a b\r\n", nullptr},
      {"[InternetShortcut]\r\nURL=https://\r\n", nullptr},
      {"[Other]\r\nURL=https://example.org/\r\n", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    // The link file is removed before every case, so the empty case really has no file rather than
    // the previous one.
    QFile::remove(fixture.Path("varne.url"));
    if (!c.link.isEmpty()) WriteFile(fixture.Path("varne.url"), c.link);
    opened.clear();
    QTest::mouseClick(box.Label1(), Qt::LeftButton);
    // Lets any work queued by the click run before the spy is read.
    QApplication::processEvents();
    if (c.opened) {
      ASSERT_EQ(opened.size(), 1) << c.link.toStdString();
      EXPECT_EQ(opened[0][0].toUrl(), QUrl(c.opened));
    } else {
      EXPECT_EQ(opened.size(), 0) << c.link.toStdString();
    }
    // No box: the dialog stays as it was.
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  // The receiver is a local, so its handlers are unset before it is destroyed.
  for (const QString& scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
}

// Opens the settings dialog from the File menu and runs `session` in it.
void WithSettingsDialog(MainWindowFixture& fixture, std::function<void(SettingsDialog*)> session) {
  // Stays false if the first modal to appear is not the settings dialog.
  bool ran = false;
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    ran = dialog != nullptr;
    if (!dialog) {
      modal->close();
      return;
    }
    session(dialog);
    // Closes the dialog if the session left it open, so that the menu action's modal loop ends.
    if (dialog->isVisible()) dialog->close();
  });
  fixture.window->MenuSet().Font1->trigger();
  EXPECT_TRUE(ran) << "the settings dialog did not open";
}

// Selects the editable text first, so the typed text replaces it instead of being added to it.
void TypeInto(SettingsDialog* dialog, const char* combo, const QString& text) {
  QLineEdit* edit = dialog->findChild<QComboBox*>(combo)->lineEdit();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// The state is read inside the session, while the dialog is open. After it closes, the menus and
// the editor must be enabled again.
TEST(SettingsDialogInMainWindow, TheMainWindowTakesNoInputWhileItIsOpen) {
  MainWindowFixture fixture;
  fixture.Start();
  bool menusEnabled = true;
  bool editorEnabled = true;
  bool dialogEnabled = false;
  QPoint dialogCentre;
  WithSettingsDialog(fixture, [&](SettingsDialog* dialog) {
    menusEnabled = fixture.window->menuBar()->isEnabled();
    editorEnabled = fixture.window->Editor()->isEnabled();
    dialogEnabled = dialog->isEnabled() && dialog->isModal();
    dialogCentre = dialog->geometry().center();
  });
  EXPECT_FALSE(menusEnabled);
  EXPECT_FALSE(editorEnabled);
  EXPECT_TRUE(dialogEnabled);
  // The dialog's centre may be up to 3 pixels, in Manhattan distance, from the screen centre.
  EXPECT_LE((dialogCentre - fixture.window->screen()->geometry().center()).manhattanLength(), 3);
  EXPECT_TRUE(fixture.window->menuBar()->isEnabled());
  EXPECT_TRUE(fixture.window->Editor()->isEnabled());
}

// The outer folder outlives the fixture. Every file the first window left is copied into it, so a
// second window starts from the same saved state.
TEST(SettingsDialogInMainWindow, AppliedValuesComeBackAfterACloseAndANewStart) {
  QTemporaryDir folder;
  {
    MainWindowFixture fixture;
    fixture.Start();
    const QString caption = fixture.window->windowTitle();
    WithSettingsDialog(fixture, [&](SettingsDialog* dialog) {
      // The swatch colours are set on the model directly rather than through a colour picker.
      dialog->Model().SwatchColor = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0};
      TypeInto(dialog, "ComboBox1", "IPAPGothic");
      TypeInto(dialog, "ComboBox2", "13");
      QTest::mouseClick(dialog->findChild<QWidget*>("CheckBox1"), Qt::LeftButton);
      QTest::mouseClick(dialog->findChild<QWidget*>("CheckBox2"), Qt::LeftButton);
      QTest::mouseClick(dialog->findChild<QLabel*>("Label2"), Qt::LeftButton);
      // Button_Settei applies the values. The checks below look at the main window after the
      // dialog has closed.
      QTest::mouseClick(dialog->findChild<QPushButton*>("Button_Settei"), Qt::LeftButton);
    });
    EXPECT_EQ(fixture.window->windowTitle(), caption);
    EXPECT_EQ(fixture.window->Control().Font(), (FontSpec{"IPAPGothic", 13, true, true}));
    ASSERT_TRUE(fixture.window->close());
    // The next start in the same folder.
    for (const QString& name : QDir(fixture.dir.path()).entryList(QDir::Files)) {
      QFile::copy(fixture.Path(name), folder.filePath(name));
    }
  }
  // A fresh window on the copied files, with the same file name prefix "pemrin".
  QtMainWindow window({}, folder.filePath("pemrin"));
  window.Start();
  QApplication::processEvents();
  std::array<TColor, 5> swatches{};
  QString name, size;
  // coloring starts true, so a false result can only come from the dialog.
  bool italic = false, bold = false, coloring = true;
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    if (!dialog) {
      modal->close();
      return;
    }
    // Each swatch's colour is read from its Base palette role and converted back to a TColor, so
    // it can be compared with the values stored in the first run.
    for (int i = 0; i < 5; ++i) {
      swatches[i] = TColorFromQColor(
          dialog->Swatch(static_cast<TForm2::Swatch>(i))->palette().color(QPalette::Base));
    }
    name = dialog->findChild<QComboBox*>("ComboBox1")->currentText();
    size = dialog->findChild<QComboBox*>("ComboBox2")->currentText();
    italic = dialog->findChild<QCheckBox*>("CheckBox1")->isChecked();
    bold = dialog->findChild<QCheckBox*>("CheckBox2")->isChecked();
    coloring = dialog->findChild<QCheckBox*>("CheckBox_Coloring")->isChecked();
    dialog->close();
  });
  window.MenuSet().Font1->trigger();
  EXPECT_EQ(swatches, (std::array<TColor, 5>{0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0}));
  EXPECT_EQ(name, "IPAPGothic");
  EXPECT_EQ(size, "13");
  EXPECT_TRUE(italic);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(coloring);
}

}  // namespace
}  // namespace pemrin::qt::testing
