#pragma once
// The splash window: the logo, borderless in the middle of the screen, during start-up.

#include <QFrame>

namespace pemrin::qt {

class SplashWindow : public QFrame {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* owner);

  // Shows the window in the middle of the screen and returns once it has been painted and
  // the display has it, so that the start-up steps after it do not leave an empty rectangle
  // there; a display that does not show it within timeoutMs is not waited for longer.
  void ShowCentred(int timeoutMs);

  bool Painted() const { return painted_; }

 signals:
  void FirstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool painted_ = false;
};

}  // namespace pemrin::qt
