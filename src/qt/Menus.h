#pragma once
// The main menu and the editor's popup menu: captions with their mnemonics, shortcuts and
// check marks. Each item is a member of its own, so that a misspelt item does not compile; its
// QAction keeps the object name of its component (New1, N2, WordWrap1, ...) for tests and
// accessibility.

#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace pemrin::qt {

struct Menus {
  QMenu* file = nullptr;
  QMenu* edit = nullptr;
  QMenu* search = nullptr;
  QMenu* help = nullptr;
  QMenu* popup = nullptr;
  // File > the files used last; its items are made anew whenever the list changes.
  QMenu* recent = nullptr;

  // File
  QAction* New1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* N2 = nullptr;  // Save
  QAction* SaveAs1 = nullptr;
  QAction* Template1 = nullptr;
  QAction* Preview1 = nullptr;  // show in the browser
  QAction* Font1 = nullptr;
  QAction* N7 = nullptr;  // printer set-up
  QAction* Print1 = nullptr;
  QAction* N9 = nullptr;  // show the splash window
  QAction* Exit1 = nullptr;
  // Edit
  QAction* Undo1 = nullptr;
  QAction* Redo1 = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* Delete1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QAction* N1 = nullptr;  // colour the tags
  QAction* color2 = nullptr;
  QAction* WordWrap1 = nullptr;
  // Search
  QAction* Find2 = nullptr;
  QAction* FindNext1 = nullptr;
  QAction* FindPrevious1 = nullptr;
  QAction* Replace1 = nullptr;
  // Help
  QAction* A2 = nullptr;
  // The editor's popup menu
  QAction* Undo2 = nullptr;
  QAction* Redo2 = nullptr;
  QAction* Cut2 = nullptr;
  QAction* Copy2 = nullptr;
  QAction* Paste2 = nullptr;
  QAction* Delete2 = nullptr;
  QAction* SelectAll2 = nullptr;
  QAction* N12 = nullptr;
  QAction* Color1 = nullptr;

  // The menus of the menu bar, then the popup menu (the recent files' submenu is not one of
  // them: its items are files, not commands).
  std::vector<QMenu*> AllMenus() const;
};

// Builds both menus on the window; every item starts disabled until a handler is connected.
Menus BuildMenus(QMainWindow* window);

}  // namespace pemrin::qt
