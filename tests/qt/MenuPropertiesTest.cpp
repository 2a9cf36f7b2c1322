// The menus of the real main window, by what must hold of them: no key bound twice, no mnemonic
// twice in a menu, every item (and every shortcut of it) reaching its own command, and the
// items enabled as the program gives them.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QShortcut>
#include <QTest>
#include <functional>
#include <map>
#include <set>

#include "BrowserStandIn.h"
#include "MainWindowFixture.h"
#include "qt/FindReplaceDialog.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt::testing {
namespace {

// Every item of every menu, submenus included; no separators.
std::vector<QAction*> AllItems(const Menus& menus) {
  std::vector<QAction*> items;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      if (action->menu()) {
        walk(action->menu());
      } else {
        items.push_back(action);
      }
    }
  };
  for (QMenu* menu : menus.AllMenus()) walk(menu);
  return items;
}

bool BecomesActive(QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
}

// One window started as the program starts, active, with its editor focused and an empty
// clipboard.
struct Started {
  Started() {
    fixture.Start();
    Activate();
    QGuiApplication::clipboard()->clear();
  }
  void Activate() {
    window().activateWindow();
    EXPECT_TRUE(BecomesActive(&window()));
    window().Editor()->setFocus();
  }
  QtMainWindow& window() { return *fixture.window; }
  TForm1& form() { return window().Form(); }
  QtEditorControl& editor() { return window().Control(); }
  QString Text() { return QString::fromLatin1(editor().Text()); }

  MainWindowFixture fixture;
  BrowserStandIn browser;
};

TEST(Menus, NoKeyIsBoundTwiceInTheWindow) {
  Started started;
  std::map<QString, QStringList> bound;  // key -> what it runs
  for (QAction* action : started.window().findChildren<QAction*>()) {
    // Widget shortcuts serve only inside their open menu (the Edit menu's run through the
    // window's QShortcuts below).
    if (action->shortcutContext() == Qt::WidgetShortcut) continue;
    for (const QKeySequence& keys : action->shortcuts())
      bound[keys.toString()] << action->objectName();
  }
  for (QShortcut* shortcut : started.window().findChildren<QShortcut*>()) {
    bound[shortcut->key().toString()] << shortcut->objectName();
  }
  EXPECT_TRUE(bound.count("Ctrl+N") && bound.count("Ctrl+C") && bound.count("F3"));
  for (const auto& [keys, owners] : bound) {
    EXPECT_EQ(owners.size(), 1) << keys.toStdString() << ": " << owners.join(", ").toStdString();
  }
}

TEST(Menus, NoMnemonicIsUsedTwiceInOneMenu) {
  Started started;
  const Menus& menus = started.window().MenuSet();
  std::vector<std::pair<QString, QStringList>> captions;  // menu, its items' captions
  QStringList titles;
  for (QAction* menu : started.window().menuBar()->actions()) titles << menu->text();
  captions.push_back({"menu bar", titles});
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      texts << action->text();
      if (action->menu()) walk(action->menu());
    }
    captions.push_back({menu->objectName(), texts});
  };
  for (QMenu* menu : menus.AllMenus()) walk(menu);
  for (const auto& [menu, texts] : captions) {
    std::map<QString, QString> used;  // mnemonic -> caption
    for (const QString& text : texts) {
      const QString key = QKeySequence::mnemonic(text).toString();
      if (key.isEmpty()) continue;
      EXPECT_FALSE(used.count(key)) << menu.toStdString() << ": " << key.toStdString() << " in "
                                    << used[key].toStdString() << " and " << text.toStdString();
      used[key] = text;
    }
  }
}

// Watches for the first modal window while it lives: whether one came, whether `is` knew it;
// `answer` answers it (it is closed when still open, so that no command waits for a click).
class ModalWatcher {
 public:
  ModalWatcher(std::function<bool(QWidget*)> is, std::function<void(QWidget*)> answer)
      : is_(std::move(is)), answer_(std::move(answer)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      timer_.stop();
      came = true;
      recognised = is_ && is_(modal);
      if (answer_) answer_(modal);
      if (modal->isVisible()) modal->close();
    });
    timer_.start();
  }
  bool came = false;
  bool recognised = false;

 private:
  QTimer timer_;
  std::function<bool(QWidget*)> is_;
  std::function<void(QWidget*)> answer_;
};

bool IsFileDialog(QWidget* modal, QFileDialog::AcceptMode mode) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  return dialog && dialog->acceptMode() == mode &&
         dialog->windowTitle() != QString::fromUtf8("PDFファイルに印刷");
}

std::function<bool(QWidget*)> Named(const char* name) {
  return [name](QWidget* modal) { return modal->objectName() == name; };
}

struct ItemCase {
  QAction* Menus::*item;
  // What the item works on, set up before it is chosen.
  std::function<void(Started&)> prepare;
  // Whether its command ran, seen in the window afterwards.
  std::function<bool(Started&)> ran;
  // The modal window its command brings up, and how the user answers it (else it is closed).
  std::function<bool(QWidget*)> modal;
  std::function<void(QWidget*)> answer;
};

const QString kPage = QDir::temp().filePath("pemrin-menu-test.html");

void Type(Started& s, const char* text) {
  QTest::keyClicks(s.window().Editor(), text);
}

std::vector<ItemCase> ItemCases() {
  auto selectHtml = [](Started& s) { s.editor().SetSel(0, 6); };  // "<HTML>"
  auto typeThenUndo = [](Started& s) {
    Type(s, "ab");
    s.form().Run([&] { s.form().Undo1Click(); });
  };
  auto pasteReady = [](Started& s) {
    QGuiApplication::clipboard()->setText("zz");
    s.editor().SetSelStart(0);
  };
  auto deleteReady = [](Started& s) {
    QGuiApplication::clipboard()->setText("kept");
    s.editor().SetSel(0, 6);
  };
  auto uncolouredTag = [](Started& s) { s.editor().SetText("<B>x"); };
  auto findReady = [](Started& s) {
    s.window().FindDialog1()->SetFindText("HEAD");
    s.form().Run([&] { s.form().Find2Click(); });
    s.Activate();
  };
  auto findReadyAtTheEnd = [findReady](Started& s) {
    findReady(s);
    s.editor().SetSelStart(s.editor().TextLength());
  };
  auto namedAndModified = [](Started& s) {
    WriteFile(kPage, "page");
    s.form().Run([&] { s.form().DropFiles({QFile::encodeName(kPage).toStdString()}); });
    Type(s, "x");
  };
  auto red = [](QWidget* modal) {
    auto* dialog = static_cast<QColorDialog*>(modal);
    dialog->setCurrentColor(QColor(255, 0, 0));
    dialog->accept();
  };
  auto isColorDialog = [](QWidget* w) { return qobject_cast<QColorDialog*>(w) != nullptr; };
  auto colourAt1 = [](Started& s) { return s.editor().ColorAt(1) == s.form().TagColor; };
  auto redInserted = [](Started& s) { return s.Text().startsWith("#FF0000<HTML>"); };
  auto undone = [](Started& s) { return s.Text().startsWith("<HTML>"); };
  auto redone = [](Started& s) { return s.Text().startsWith("ab<HTML>"); };
  auto cut = [](Started& s) {
    return QGuiApplication::clipboard()->text() == "<HTML>" && s.Text().startsWith("\r\n");
  };
  auto copied = [](Started& s) {
    return QGuiApplication::clipboard()->text() == "<HTML>" && s.Text().startsWith("<HTML>");
  };
  auto pasted = [](Started& s) { return s.Text().startsWith("zz<HTML>"); };
  auto deleted = [](Started& s) {
    return QGuiApplication::clipboard()->text() == "kept" && s.Text().startsWith("\r\n");
  };
  auto allSelected = [](Started& s) { return s.editor().SelLength() == s.editor().TextLength(); };
  auto typeAb = [](Started& s) { Type(s, "ab"); };

  return {
      {&Menus::New1, nullptr, nullptr, Named("Form4"), nullptr},
      {&Menus::Open1, nullptr, nullptr,
       [](QWidget* w) { return IsFileDialog(w, QFileDialog::AcceptOpen); }, nullptr},
      {&Menus::N2, namedAndModified,
       [](Started& s) { return ReadFile(kPage) == "xpage" && !s.form().Modified; }, nullptr,
       nullptr},
      {&Menus::SaveAs1, nullptr, nullptr,
       [](QWidget* w) { return IsFileDialog(w, QFileDialog::AcceptSave); }, nullptr},
      {&Menus::Template1, nullptr, nullptr, Named("Form5"), nullptr},
      {&Menus::Preview1, typeAb,
       [](Started& s) {
         return s.browser.visits.size() == 1 &&
                s.browser.visits[0].contents.startsWith("ab<HTML>") && s.form().Modified;
       },
       nullptr, nullptr},
      {&Menus::Font1, nullptr, nullptr, Named("TForm2"), nullptr},
      {&Menus::N7, nullptr, nullptr,
       [](QWidget* w) { return qobject_cast<QPageSetupDialog*>(w) != nullptr; }, nullptr},
      {&Menus::Print1, nullptr, nullptr,
       [](QWidget* w) {
         return qobject_cast<QPrintDialog*>(w) ||
                w->windowTitle() == QString::fromUtf8("PDFファイルに印刷");
       },
       nullptr},
      {&Menus::N9, nullptr, [](Started& s) { return s.window().MenuSet().N9->isChecked(); },
       nullptr, nullptr},
      {&Menus::Exit1, nullptr, [](Started& s) { return !s.window().isVisible(); }, nullptr,
       nullptr},
      {&Menus::Undo1, typeAb, undone, nullptr, nullptr},
      {&Menus::Undo2, typeAb, undone, nullptr, nullptr},
      {&Menus::Redo1, typeThenUndo, redone, nullptr, nullptr},
      {&Menus::Redo2, typeThenUndo, redone, nullptr, nullptr},
      {&Menus::Cut1, selectHtml, cut, nullptr, nullptr},
      {&Menus::Cut2, selectHtml, cut, nullptr, nullptr},
      {&Menus::Copy1, selectHtml, copied, nullptr, nullptr},
      {&Menus::Copy2, selectHtml, copied, nullptr, nullptr},
      {&Menus::Paste1, pasteReady, pasted, nullptr, nullptr},
      {&Menus::Paste2, pasteReady, pasted, nullptr, nullptr},
      {&Menus::Delete1, deleteReady, deleted, nullptr, nullptr},
      {&Menus::Delete2, deleteReady, deleted, nullptr, nullptr},
      {&Menus::SelectAll1, nullptr, allSelected, nullptr, nullptr},
      {&Menus::SelectAll2, nullptr, allSelected, nullptr, nullptr},
      {&Menus::N1, uncolouredTag, colourAt1, nullptr, nullptr},
      {&Menus::N12, uncolouredTag, colourAt1, nullptr, nullptr},
      {&Menus::color2, nullptr, redInserted, isColorDialog, red},
      {&Menus::Color1, nullptr, redInserted, isColorDialog, red},
      {&Menus::WordWrap1, nullptr,
       [](Started& s) {
         return s.editor().WordWrap() && s.window().MenuSet().WordWrap1->isChecked();
       },
       nullptr, nullptr},
      {&Menus::Find2, nullptr, [](Started& s) { return s.window().FindDialog1()->isVisible(); },
       nullptr, nullptr},
      {&Menus::FindNext1, findReady,
       [](Started& s) { return s.editor().SelText() == "HEAD" && s.editor().SelStart() == 9; },
       nullptr, nullptr},
      {&Menus::FindPrevious1, findReadyAtTheEnd,
       [](Started& s) { return s.editor().SelText() == "HEAD" && s.editor().SelStart() > 9; },
       nullptr, nullptr},
      {&Menus::Replace1, nullptr,
       [](Started& s) { return s.window().ReplaceDialog1()->isVisible(); }, nullptr, nullptr},
      {&Menus::A2, nullptr, nullptr, Named("AboutBox"), nullptr},
  };
}

// Each item, chosen from its menu and by each of its shortcuts, in a window of its own.
TEST(Menus, EveryItemAndEveryShortcutReachesItsOwnCommand) {
  Started probe;
  std::set<QString> covered;
  for (const ItemCase& c : ItemCases()) {
    // The ways to choose the item: from its menu, then by each of its shortcuts.
    QAction* probed = probe.window().MenuSet().*c.item;
    covered.insert(probed->objectName());
    QList<QKeySequence> ways = {QKeySequence()};
    ways += probed->shortcuts();
    for (const QKeySequence& keys : ways) {
      Started s;
      QAction* action = s.window().MenuSet().*c.item;
      const std::string way = action->objectName().toStdString() + " " +
                              (keys.isEmpty() ? "from its menu" : keys.toString().toStdString());
      if (c.prepare) c.prepare(s);
      const ModalWatcher watcher(c.modal, c.answer);
      if (keys.isEmpty()) {
        // Opened as the user opens it: its items are set as they would be on screen.
        for (QObject* menu : action->associatedObjects()) {
          if (auto* m = qobject_cast<QMenu*>(menu)) emit m->aboutToShow();
        }
        action->trigger();
      } else {
        QTest::keyClick(QApplication::focusWidget(), keys[0].key(), keys[0].keyboardModifiers());
      }
      EXPECT_EQ(watcher.came, c.modal != nullptr) << way;
      EXPECT_EQ(watcher.recognised, c.modal != nullptr) << way;
      if (c.ran) {
        EXPECT_TRUE(c.ran(s)) << way;
      }
    }
  }
  QFile::remove(kPage);
  for (QAction* action : AllItems(probe.window().MenuSet())) {
    EXPECT_TRUE(covered.count(action->objectName()))
        << "no case for " << action->objectName().toStdString();
  }
}

// At start every item is offered but Save (nothing to save) and Redo (nothing to redo);
// opening the Edit menu offers Cut, Copy and Delete with a selection and Paste with text to
// paste, and never changes the popup menu's items.
TEST(Menus, ItemsAreEnabledAtStartAndAfterTheEditMenuOpensAsTheProgramGivesThem) {
  const struct {
    const char* situation;
    bool openEditMenu;
    bool selection;
    bool clipboardText;
    std::set<QString> disabled;
  } cases[] = {
      {"at start", false, false, false, {"N2", "Redo1", "Redo2"}},
      {"Edit menu, nothing selected, nothing to paste",
       true,
       false,
       false,
       {"N2", "Redo1", "Redo2", "Cut1", "Copy1", "Delete1", "Paste1"}},
      {"Edit menu, text selected, nothing to paste",
       true,
       true,
       false,
       {"N2", "Redo1", "Redo2", "Paste1"}},
      {"Edit menu, nothing selected, text to paste",
       true,
       false,
       true,
       {"N2", "Redo1", "Redo2", "Cut1", "Copy1", "Delete1"}},
  };
  for (const auto& c : cases) {
    Started s;
    if (c.selection) s.editor().SetSel(0, 6);
    if (c.clipboardText) QGuiApplication::clipboard()->setText("x");
    if (c.openEditMenu) emit s.window().MenuSet().edit->aboutToShow();
    for (QAction* action : AllItems(s.window().MenuSet())) {
      EXPECT_EQ(action->isEnabled(), !c.disabled.count(action->objectName()))
          << c.situation << ": " << action->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace pemrin::qt::testing
