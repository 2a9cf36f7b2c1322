#pragma once
// The program ended from outside: SIGTERM (kill, a shutdown), SIGHUP (the terminal or the X
// connection gone), SIGINT (Ctrl+C) and the session manager's request to save before logging
// out, and an end through exit() (Qt's when the X connection is lost). Each brings the recovery
// file of unsaved text up to date before the program ends.

#include <QObject>

class QApplication;
class QSocketNotifier;

namespace pemrin::qt {

class QtMainWindow;

class SessionEnd : public QObject {
 public:
  // Catches the signals for as long as the object lives.
  SessionEnd(QApplication& app, QtMainWindow& window);
  ~SessionEnd() override;

 private:
  // A signal reached the event loop through the pipe: the recovery file, then the end the
  // signal asked for.
  void SignalArrived();

  QtMainWindow& window_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pemrin::qt
