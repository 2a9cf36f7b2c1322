// The main window's Search menu and its find and replace dialogs, the Edit menu's commands and
// enabling, word wrap, printer set-up and printing.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <array>

#include "Cp932Codec.h"
#include "FindReplaceDialog.h"
#include "PathText.h"
#include "Printing.h"
#include "QtMainWindow.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt {

namespace {

// What the user typed in a dialog, as the document's bytes: characters code page 932 has no
// code for become "&#N;", as they do when typed into the editor.
Bytes DialogBytes(const QString& text) {
  return EncodeCp932(ToCp932Storable(text));
}

void CopyDialog(const FindReplaceDialog& dialog, FindDialogState& state) {
  state.SetFindText(DialogBytes(dialog.FindText()));
  state.matchCase = dialog.MatchCase();
  state.wholeWord = dialog.WholeWord();
  state.wrapAround = dialog.WrapAround();
}

}  // namespace

void QtMainWindow::ConnectSearchAndCommands() {
  pemrin::TForm1& form = *form_;

  // The logic reads the dialogs' texts and options from its own state: keep it up to date with
  // every edit, so that F3 searches with what the dialog shows at that moment.
  findDialog_ = new FindReplaceDialog(FindReplaceDialog::Kind::Find, this);
  FindReplaceDialog* find = findDialog_;
  auto run = [this](std::function<void()> handler) { form_->Run(handler); };
  connect(find, &FindReplaceDialog::contentsChanged, this,
          [find, &form] { CopyDialog(*find, form.FindDialog1); });
  connect(find, &FindReplaceDialog::findNextRequested, this,
          [run, &form] { run([&form] { form.FindDialog1Find(); }); });
  connect(find, &FindReplaceDialog::shown, this,
          [run, &form] { run([&form] { form.FindDialog1Show(); }); });
  connect(find, &FindReplaceDialog::closed, this,
          [run, &form] { run([&form] { form.FindDialog1Close(); }); });

  replaceDialog_ = new FindReplaceDialog(FindReplaceDialog::Kind::Replace, this);
  FindReplaceDialog* replace = replaceDialog_;
  connect(replace, &FindReplaceDialog::contentsChanged, this, [replace, &form] {
    CopyDialog(*replace, form.ReplaceDialog1);
    form.ReplaceDialog1.SetReplaceText(DialogBytes(replace->ReplaceText()));
  });
  connect(replace, &FindReplaceDialog::findNextRequested, this,
          [run, &form] { run([&form] { form.ReplaceDialog1Find(); }); });
  connect(replace, &FindReplaceDialog::replaceRequested, this, [run, &form] {
    run([&form] { form.ReplaceDialog1Replace(pemrin::ReplaceButton::Replace); });
  });
  connect(replace, &FindReplaceDialog::replaceAllRequested, this, [run, &form] {
    run([&form] { form.ReplaceDialog1Replace(pemrin::ReplaceButton::ReplaceAll); });
  });

  printing_ = new Printing(this);

  Connect(menus_.Find2, [&form] { form.Find2Click(); });
  Connect(menus_.FindNext1, [&form] { form.FindDialog1Find(); });
  Connect(menus_.FindPrevious1, [&form] { form.FindPrevious1Click(); });
  Connect(menus_.Replace1, [&form] { form.Replace1Click(); });

  ConnectEditCommands();
  Connect(menus_.WordWrap1, [&form] { form.WordWrap1Click(); });
  // The check mark is the logic's to set: undo Qt's own toggle before the handler runs.
  connect(menus_.WordWrap1, &QAction::triggered, this, [this] {
    menus_.WordWrap1->setChecked(form_->ItemChecked(pemrin::MenuItem::WordWrap1));
  });
  Connect(menus_.N7, [&form] { form.N7Click(); });
  Connect(menus_.Print1, [&form] { form.Print1Click(); });
}

// The Edit menu and the popup menu run the same commands.
void QtMainWindow::ConnectEditCommands() {
  pemrin::TForm1& form = *form_;
  const Menus& m = menus_;
  for (const auto& items :
       {std::array{m.Undo1, m.Redo1, m.Cut1, m.Copy1, m.Paste1, m.Delete1, m.SelectAll1},
        std::array{m.Undo2, m.Redo2, m.Cut2, m.Copy2, m.Paste2, m.Delete2, m.SelectAll2}}) {
    const auto [undo, redo, cut, copy, paste, del, selectAll] = items;
    Connect(undo, [&form] { form.Undo1Click(); });
    Connect(redo, [&form] { form.Redo1Click(); });
    redo->setEnabled(false);  // nothing to redo yet
    Connect(cut, [&form] { form.Cut1Click(); });
    Connect(copy, [&form] { form.Copy1Click(); });
    Connect(paste, [&form] { form.Paste1Click(); });
    Connect(del, [&form] { form.Delete1Click(); });
    Connect(selectAll, [&form] { form.SelectAll1Click(); });
  }

  // Opening the Edit menu sets its items' enabling; so does each of its shortcuts, which then
  // runs its item only when that is enabled: a disabled item swallows its key, which never
  // reaches the editor's own bindings. The items' own shortcuts serve only inside the open menu.
  auto run = [this](std::function<void()> handler) { form_->Run(handler); };
  connect(menus_.edit, &QMenu::aboutToShow, this,
          [run, &form] { run([&form] { form.Edit1Click(); }); });
  for (QAction* action : menus_.edit->actions()) {
    if (action->shortcuts().isEmpty()) continue;
    action->setShortcutContext(Qt::WidgetShortcut);
    for (const QKeySequence& keys : action->shortcuts()) {
      auto* shortcut = new QShortcut(keys, this);
      shortcut->setObjectName(action->objectName() + "Shortcut");
      shortcut->setContext(Qt::WindowShortcut);
      connect(shortcut, &QShortcut::activated, this, [run, action, &form] {
        run([&form] { form.Edit1Click(); });
        if (action->isEnabled()) action->trigger();
      });
    }
  }
}

void QtMainWindow::Beep() {
  QApplication::beep();
}

pemrin::ScreenSize QtMainWindow::Screen() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return {screen->size().width(), screen->size().height()};
}

void QtMainWindow::ShowFindDialog(int x, int y) {
  // The option is a setting, read after the dialog was made.
  findDialog_->SetWrapAround(form_->FindDialog1.wrapAround);
  findDialog_->ShowAt(x, y);
}

void QtMainWindow::ShowReplaceDialog(int x, int y) {
  replaceDialog_->ShowAt(x, y);
}

void QtMainWindow::PrinterSetup() {
  printing_->Setup();
}

void QtMainWindow::Print(const std::string& title) {
  printing_->Print(*richEdit_, ShownText(title));
}

}  // namespace pemrin::qt
