// The real main window offscreen: menus, caption, status bar, typing, closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include "ErrorBox.h"
#include "MainWindowFixture.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt::testing {
namespace {

TEST(MainWindow, StartsWithTheDefaultDocumentAndItsCaptionAndStatus) {
  MainWindowFixture fixture;
  fixture.Start();
  EXPECT_EQ(fixture.window->windowTitle(), QString::fromUtf8("Pemrin v1.37 "));
  auto* status = fixture.window->statusBar()->findChild<QLabel*>("StatusBar1");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), QString::fromUtf8("カーソル位置：1行1列　[SJIS]"));
  EXPECT_EQ(fixture.window->Control().Line(3),
            "<META NAME=\"GENERATOR\" CONTENT=\"Pemrin v1.37\">");
  EXPECT_FALSE(fixture.window->MenuSet().N9->isChecked());  // SPW=0 in the fixture's settings
  const pemrin::WindowGeometry geometry = fixture.window->Geometry();
  EXPECT_EQ(geometry.clientWidth, 500);
  EXPECT_EQ(geometry.clientHeight, 300);
}

TEST(MainWindow, TypingMarksTheCaptionAndTheStatusBarFollowsTheCaret) {
  MainWindowFixture fixture;
  fixture.Start();
  EditorWidget* editor = fixture.window->Editor();
  editor->setFocus();
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(fixture.window->windowTitle(), QString::fromUtf8("Pemrin v1.37 (更新)"));
  QTest::keyClick(editor, Qt::Key_Down);
  // A release may be reported only once no repeat of the key has followed it.
  auto* status = fixture.window->statusBar()->findChild<QLabel*>("StatusBar1");
  const QString expected = QString::fromUtf8("カーソル位置：2行2列　[SJIS]");
  // The wait ends early once it holds; the check below says what there is if it never does.
  static_cast<void>(QTest::qWaitFor([&] { return status->text() == expected; }, 5000));
  EXPECT_EQ(status->text(), expected);
}

// The status bar follows a double click like a click (the selection's start), and a key held
// down only when it comes up, though its repeats come as releases Qt does not flag.
TEST(MainWindow, TheStatusBarFollowsADoubleClickAndAHeldKeyWhenItIsReleased) {
  MainWindowFixture fixture;
  fixture.Start();
  EditorWidget* editor = fixture.window->Editor();
  QtEditorControl& control = fixture.window->Control();
  editor->setFocus();
  control.SetText("abc defgh\r\nxyz");
  auto* status = fixture.window->statusBar()->findChild<QLabel*>("StatusBar1");
  auto column = [status] {
    return status->text().section(QChar(u'行'), 1).section(QChar(u'列'), 0, 0);
  };
  control.SetSelStart(7);  // inside "defgh"
  const QPoint word = editor->CaretRect().center();
  control.SetSelStart(0);
  QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, word);
  EXPECT_EQ(control.SelText(), "defgh");
  EXPECT_EQ(column(), "5");

  QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(1, 2));
  EXPECT_EQ(column(), "1");
  auto send = [editor](QEvent::Type type, quint64 time) {
    QKeyEvent e(type, Qt::Key_Right, Qt::NoModifier, QString());
    e.setTimestamp(time);
    QApplication::sendEvent(editor, &e);
  };
  send(QEvent::KeyPress, 1000);
  for (quint64 time : {1600, 1633, 1666}) {
    send(QEvent::KeyRelease, time);
    send(QEvent::KeyPress, time);
    QTest::qWait(10);
  }
  EXPECT_EQ(control.SelStart(), 4);
  EXPECT_EQ(column(), "1");
  send(QEvent::KeyRelease, 1700);
  static_cast<void>(QTest::qWaitFor([&] { return column() == "5"; }, 5000));
  EXPECT_EQ(column(), "5");
}

// The caret stays on screen at the end of the text: after Ctrl+End and typing in a 1 MB page
// on one line, and when the main window itself is painted again.
TEST(MainWindow, CaretAtTheEndOfTheTextStaysOnScreen) {
  QTemporaryDir pages;
  QByteArray line;
  for (int i = 0; i < 1000000 / 16; ++i) line += "<b>text</b>abcde";
  WriteFile(pages.filePath("min.html"), line);
  MainWindowFixture fixture({pages.filePath("min.html")});
  fixture.Start();
  EditorWidget* editor = fixture.window->Editor();
  editor->setFocus();
  const auto caretShown = [editor] {
    QApplication::processEvents();
    return editor->viewport()->rect().contains(editor->CaretRect().center());
  };
  QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
  EXPECT_TRUE(caretShown());
  QTest::keyClicks(editor, "xyz");
  EXPECT_TRUE(caretShown());
  EXPECT_EQ(fixture.window->Control().SelStart(), line.size() + 3);
  fixture.window->repaint();
  EXPECT_TRUE(caretShown());
}

TEST(MainWindow, ClosingWritesTheSettingsAndASettingsFileThatCannotBeWrittenIsReported) {
  {
    MainWindowFixture fixture;
    fixture.Start();
    EXPECT_TRUE(fixture.window->close());
    const QByteArray ini = ReadFile(fixture.Path("pemrin.ini"));
    EXPECT_EQ(ini.left(ini.indexOf("[EXT]")).count('='), 17);
    EXPECT_TRUE(ini.contains("SPW=0"));
  }
  // The error box, and then the window closes all the same.
  MainWindowFixture fixture;
  fixture.Start();
  QFile::remove(fixture.Path("pemrin.ini"));
  QDir(fixture.dir.path()).mkdir("pemrin.ini");
  QString shown;
  AnswerNextModal([&](QWidget* box) {
    shown = static_cast<QMessageBox*>(box)->text();
    box->close();
  });
  EXPECT_TRUE(fixture.window->close());
  EXPECT_EQ(shown, fixture.Path("pemrin.ini") + QString::fromUtf8(" に書き込めません."));
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
  int paints = 0;
};

Qt::CursorShape OverrideShape() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::BitmapCursor;  // BitmapCursor: none
}

// Long work shows the busy pointer, once the window has been painted anew (at once, not from
// the event loop the work will hold); a box asked meanwhile shows the ordinary pointer.
TEST(MainWindow, LongWorkShowsTheBusyPointerAfterPaintingTheWindow) {
  MainWindowFixture fixture;
  fixture.Start();
  QtMainWindow& window = *fixture.window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  PaintCounter windowPaints(&window);
  PaintCounter editorPaints(window.Editor()->viewport());

  window.LongWorkStarts();
  EXPECT_GT(windowPaints.paints, 0);
  EXPECT_GT(editorPaints.paints, 0);
  EXPECT_EQ(OverrideShape(), Qt::WaitCursor);

  window.LongWorkStarts();  // nested: nothing more to do
  Qt::CursorShape duringBox = Qt::BitmapCursor;
  AnswerNextModal([&](QWidget* modal) {
    duringBox = OverrideShape();
    modal->close();
  });
  window.ShowMessage("x");
  EXPECT_EQ(duringBox, Qt::ArrowCursor);
  EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  window.LongWorkEnds();
  EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  window.LongWorkEnds();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ErrorBox, AppendsAFullStopAfterACharacterThatSortsAfterIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"ファイル a は開けません", "ファイル a は開けません."},
      {"done.", "done."},
      {"what!", "what!"},
      {"abc", "abc."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
  }
}

}  // namespace
}  // namespace pemrin::qt::testing
