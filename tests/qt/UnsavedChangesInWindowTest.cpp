// The real main window offscreen: a file dropped onto a modified document asks first, and the
// message boxes give Cancel for Esc and the close button, and their default button for Enter.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "MainWindowFixture.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt::testing {
namespace {

// Drags the file over the widget and drops it, through the window as the system delivers a
// drop, and lets the window handle it.
void DropFile(QWidget* widget, const QString& path) {
  // The mime data lives on the stack across both sendEvent calls, which deliver synchronously.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  // The events go to the QWindow, not to the widget, so Qt routes them by position as it does a
  // real drop; that is why the point is mapped into the top-level widget's coordinates.
  QWindow* window = widget->window()->windowHandle();
  const QPointF at = widget->mapTo(widget->window(), widget->rect().center());
  // The drop is delivered to whichever widget took the drag-enter, so the enter event is sent
  // first.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  // Several passes let work queued by the drop run, including the question about saving.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST(DropOnModifiedDocument, AsksFirstAndEscKeepsTheDocument) {
  MainWindowFixture fixture;
  WriteFile(fixture.Path("dropped.html"), "<I>dropped");
  fixture.Start();
  // Typing as the user marks the document modified, so a drop has to ask first.
  fixture.window->Control().ReplaceSelectionAsUser("typed ");
  const std::string typed = fixture.window->Control().Text();

  // The answers are tried in turn on the same document: the first two keep the typed text, so the
  // third still starts from a modified document.
  const struct {
    const char* name;
    std::function<QWidget*(QtMainWindow&)> target;
    std::function<void(QMessageBox*)> answer;
    bool replaced;
  } answers[] = {
      {"on the editor, Esc", [](QtMainWindow& w) -> QWidget* { return w.Editor(); },
       [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
      {"on the status bar, the close button",
       [](QtMainWindow& w) -> QWidget* { return w.statusBar(); },
       [](QMessageBox* box) { box->close(); }, false},
      {"on the status bar, No", [](QtMainWindow& w) -> QWidget* { return w.statusBar(); },
       [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, true},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.name);
    QString question;
    // Any other modal is closed unanswered so the test cannot hang; the question then stays empty
    // and the check below fails.
    AnswerNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        modal->close();
        return;
      }
      question = box->text();
      EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      answer.answer(box);
    });
    DropFile(answer.target(*fixture.window), fixture.Path("dropped.html"));
    // Waits up to about a second for the question to be asked.
    for (int i = 0; i < 100 && question.isEmpty(); ++i) QTest::qWait(10);
    EXPECT_EQ(question, QString::fromUtf8("更新作業中です。保存しますか？"));
    EXPECT_EQ(fixture.window->Control().Text(), answer.replaced ? "<I>dropped" : typed);
    EXPECT_EQ(fixture.window->Form().Modified, !answer.replaced);
  }
  // None of the answers saves anything, so the dropped file is left unchanged on disk.
  EXPECT_EQ(ReadFile(fixture.Path("dropped.html")), "<I>dropped");
}

TEST(MessageBoxes, EnterGivesTheDefaultButton) {
  MainWindowFixture fixture;
  fixture.Start();
  // Each pass makes a different button the default, so Enter has to return whichever one was asked
  // for.
  for (const MsgResult wanted : {MsgResult::Yes, MsgResult::No}) {
    AnswerNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(fixture.window->MessageBox("?", "test", MsgButtons::YesNo, MsgIcon::Warning, wanted),
              wanted);
  }
}

}  // namespace
}  // namespace pemrin::qt::testing
