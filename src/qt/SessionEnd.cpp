#include "SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>

#include "QtMainWindow.h"

namespace pemrin::qt {

namespace {

// The pipe from the signal handler (which may do nothing but write) to the event loop.
int signalPipe[2] = {-1, -1};
// The window while the program runs, for an end through exit() that skips the window's close:
// Qt ends that way when the X connection is lost.
QtMainWindow* runningWindow = nullptr;

void OnExit() {
  if (runningWindow) runningWindow->Form().Run([] { runningWindow->Form().EndOfSession(); });
}
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

SessionEnd::SessionEnd(QApplication& app, QtMainWindow& window) : window_(window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) == 0) {
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { SignalArrived(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) ::sigaction(number, &action, nullptr);
  }
  runningWindow = &window;
  static const bool registered = std::atexit(OnExit) == 0;
  (void)registered;
#ifndef QT_NO_SESSIONMANAGER
  connect(&app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
    window_.Form().Run([this] { window_.Form().EndOfSession(); });
  });
#else
  (void)app;
#endif
}

SessionEnd::~SessionEnd() {
  runningWindow = nullptr;
  for (int number : kSignals) ::signal(number, SIG_DFL);
  for (int& fd : signalPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void SessionEnd::SignalArrived() {
  unsigned char number = 0;
  if (::read(signalPipe[0], &number, 1) != 1) return;
  window_.Form().Run([this] { window_.Form().EndOfSession(); });
  // The end the signal asks for, as if it had not been caught: the recovery file stays for the
  // next start.
  ::signal(number, SIG_DFL);
  ::raise(number);
}

}  // namespace pemrin::qt
