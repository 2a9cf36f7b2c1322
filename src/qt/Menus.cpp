/*
 * Builds the menu bar's menus and the editor's popup menu from constant tables of item specs, one
 * table per menu. AddItems turns each spec into a separator or an action. It names the action,
 * sets its shortcuts and check state, and disables it. It then stores the action in the Menus
 * member the spec points to. The recent-files submenu is added by hand once the File items exist,
 * because it is placed relative to Exit.
 */
#include "Menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace pemrin::qt {

namespace {

// member is a pointer to a data member of Menus, so AddItems can write each new action into the
// right field of the Menus it fills.
struct ItemSpec {
  const char* name;
  const char* caption;   // "-" for a separator
  const char* shortcut;  // shortcuts apart by "; "
  bool checkable;
  bool checked;
  QAction* Menus::*member;  // nullptr for a separator
};

// The object name is the member's own name, so the two cannot differ.
#define PEMRIN_ITEM(member, caption, shortcut) \
  { #member, caption, shortcut, false, false, &Menus::member }
#define PEMRIN_CHECK_ITEM(member, caption, shortcut, checked) \
  { #member, caption, shortcut, true, checked, &Menus::member }
// A separator has no member; its name still becomes the separator's object name.
#define PEMRIN_SEPARATOR(name) \
  { name, "-", "", false, false, nullptr }

const ItemSpec kFileItems[] = {
    PEMRIN_ITEM(New1, "新規(&N)", "Ctrl+N"),
    PEMRIN_ITEM(Open1, "開く(&O)...", "Ctrl+O"),
    PEMRIN_ITEM(N2, "上書き保存(&S)", "Ctrl+S"),
    PEMRIN_ITEM(SaveAs1, "名前を付けて保存(&A)...", ""),
    PEMRIN_ITEM(Template1, "テンプレートとして保存", ""),
    PEMRIN_ITEM(Preview1, "ブラウザで確認(&B)", "F12"),
    PEMRIN_SEPARATOR("N3"),
    PEMRIN_ITEM(Font1, "フォント設定(&F)...", ""),
    PEMRIN_ITEM(N7, "印刷設定(&T)", ""),
    PEMRIN_ITEM(Print1, "印刷(&P)", "Ctrl+P"),
    PEMRIN_CHECK_ITEM(N9, "スプラッシュウィンドウを表示", "", true),
    PEMRIN_SEPARATOR("N4"),
    PEMRIN_ITEM(Exit1, "終了(&X)", ""),
};

// Redo gets two key sequences: listFromString splits the shortcut text at "; ".
const ItemSpec kEditItems[] = {
    PEMRIN_ITEM(Undo1, "元に戻す(&U)", "Ctrl+Z"),
    PEMRIN_ITEM(Redo1, "やり直し(&R)", "Ctrl+Y; Ctrl+Shift+Z"),
    PEMRIN_SEPARATOR("N5"),
    PEMRIN_ITEM(Cut1, "切り取り(&T)", "Ctrl+X"),
    PEMRIN_ITEM(Copy1, "コピー(&C)", "Ctrl+C"),
    PEMRIN_ITEM(Paste1, "貼り付け(&P)", "Ctrl+V"),
    PEMRIN_ITEM(Delete1, "削除(&L)", ""),
    PEMRIN_ITEM(SelectAll1, "すべて選択(&A)", "Ctrl+A"),
    PEMRIN_SEPARATOR("N6"),
    // &G, not &C: Copy has C, and a letter two items share only moves between them.
    PEMRIN_ITEM(N1, "タグ色つけ(&G)", "Ctrl+L"),
    PEMRIN_ITEM(color2, "16進カラーコード挿入", "Shift+F1"),
    PEMRIN_SEPARATOR("N8"),
    PEMRIN_CHECK_ITEM(WordWrap1, "右端で折り返す(&W)", "Shift+F2", false),
};

const ItemSpec kSearchItems[] = {
    PEMRIN_ITEM(Find2, "検索(&F)...", "Ctrl+F"),
    PEMRIN_ITEM(FindNext1, "次を検索(&N)", "F3"),
    PEMRIN_ITEM(FindPrevious1, "前を検索(&P)", "Shift+F3"),
    PEMRIN_ITEM(Replace1, "置換(&R)...", ""),
};

const ItemSpec kHelpItems[] = {
    PEMRIN_ITEM(A2, "ヴァージョン情報(&A)", ""),
};

const ItemSpec kPopupItems[] = {
    PEMRIN_ITEM(Undo2, "元に戻す", ""),
    PEMRIN_ITEM(Redo2, "やり直し(&R)", ""),
    PEMRIN_SEPARATOR("N10"),
    PEMRIN_ITEM(Cut2, "切り取り", ""),
    PEMRIN_ITEM(Copy2, "コピー", ""),
    PEMRIN_ITEM(Paste2, "貼り付け", ""),
    PEMRIN_ITEM(Delete2, "削除", ""),
    PEMRIN_ITEM(SelectAll2, "すべて選択", ""),
    PEMRIN_SEPARATOR("N11"),
    PEMRIN_ITEM(N12, "タグ色つけ", ""),
    PEMRIN_ITEM(Color1, "16進カラーコード挿入", ""),
};

#undef PEMRIN_ITEM
#undef PEMRIN_CHECK_ITEM
#undef PEMRIN_SEPARATOR

template <std::size_t N>
void AddItems(QMenu* menu, const ItemSpec (&items)[N], Menus& menus) {
  for (const ItemSpec& item : items) {
    if (!item.member) {
      menu->addSeparator()->setObjectName(item.name);
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(item.name);
    // An empty shortcut text means the action gets no key.
    if (*item.shortcut)
      action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(item.shortcut)));
    // A shortcut belongs to the window, whichever of its widgets has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(item.checkable);
    // Only N9 starts checked; WordWrap1 is checkable but starts off.
    action->setChecked(item.checked);
    // Disabled until a handler is connected: no item pretends to work.
    action->setEnabled(false);
    // Fills the field the spec names, e.g. menus.Exit1, which BuildMenus reads right after.
    menus.*item.member = action;
  }
}

QMenu* AddMenu(QMenuBar* bar, const char* title, const char* name) {
  QMenu* menu = bar->addMenu(QString::fromUtf8(title));
  menu->setObjectName(name);
  return menu;
}

}  // namespace

// recent is left out: it is a submenu of File, not a menu of its own.
std::vector<QMenu*> Menus::AllMenus() const {
  return {file, edit, search, help, popup};
}

// addMenu appends, so the menus appear left to right in this call order.
Menus BuildMenus(QMainWindow* window) {
  Menus menus;
  QMenuBar* bar = window->menuBar();
  menus.file = AddMenu(bar, "ファイル(&F)", "File1");
  AddItems(menus.file, kFileItems, menus);
  // The recent files go above Exit, apart from the commands.
  QAction* exit = menus.Exit1;
  menus.recent = new QMenu(QString::fromUtf8("最近使ったファイル(&R)"), menus.file);
  menus.recent->setObjectName("Recent1");
  menus.recent->setEnabled(false);
  // Both insertions go just before Exit, giving: separator N4, Recent, separator N13, Exit.
  menus.file->insertMenu(exit, menus.recent);
  menus.file->insertSeparator(exit)->setObjectName("N13");
  menus.edit = AddMenu(bar, "編集(&E)", "Edit1");
  AddItems(menus.edit, kEditItems, menus);
  menus.search = AddMenu(bar, "検索(&S)", "Find1");
  AddItems(menus.search, kSearchItems, menus);
  menus.help = AddMenu(bar, "ヘルプ(&H)", "Help");
  AddItems(menus.help, kHelpItems, menus);
  // The popup is owned by the window but never added to the bar; the editor shows it itself.
  menus.popup = new QMenu(window);
  menus.popup->setObjectName("PopupMenu1");
  AddItems(menus.popup, kPopupItems, menus);
  return menus;
}

}  // namespace pemrin::qt
