// A key pressed where the focus is, as a user types it.

#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace pemrin::qt {

// True while a button of the active window is held down by a mnemonic: it is clicked on a
// timer once it comes up.
inline bool AButtonIsHeldDown() {
  QWidget* window = QApplication::activeWindow();
  if (window == nullptr) return false;
  const auto buttons = window->findChildren<QAbstractButton*>();
  return std::any_of(buttons.begin(), buttons.end(),
                     [](QAbstractButton* b) { return b->isDown(); });
}

// Presses the key at the focus. A mnemonic's click is waited for by the button coming up,
// not for a fixed time that a loaded machine may overrun.
inline bool PressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  return QTest::qWaitFor([] { return !AButtonIsHeldDown(); }, 5000);
}

}  // namespace pemrin::qt
