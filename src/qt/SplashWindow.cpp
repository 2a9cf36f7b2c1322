#include "SplashWindow.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "Logo.h"

namespace pemrin::qt {

SplashWindow::SplashWindow(QWidget* owner)
    : QFrame(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("Form6");
  setFixedSize(304, 104);
  // Panel1: fills the window and frames the picture with its bevel.
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  auto* image = new QLabel(this);
  image->setObjectName("Image1");
  image->setGeometry(2, 2, 300, 100);
  image->setPixmap(LogoPixmap());
}

void SplashWindow::ShowCentred(int timeoutMs) {
  QScreen* screen = this->screen();
  if (screen) {
    QRect area = screen->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  // One round of the waiting events is not enough: the display may expose the window later
  // than that. User input waits meanwhile.
  if (!painted_) {
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(this, &SplashWindow::FirstPainted, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // The painted image reaches the display before the start-up goes on without it.
  if (painted_) QGuiApplication::sync();
}

void SplashWindow::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  emit FirstPainted();
}

}  // namespace pemrin::qt
