#include "QtMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "DroppedFiles.h"
#include "ErrorBox.h"
#include "FileDialogs.h"
#include "PathText.h"
#include "SplashWindow.h"
#include "TColorQColor.h"
#include "TabStops.h"
#include "TemplateDialogs.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt {

QtMainWindow::QtMainWindow(std::vector<std::string> arguments, QString programPath, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)), programPath_(std::move(programPath)) {
  setWindowTitle(QString::fromUtf8(pemrin::kAppTitle));
  setAcceptDrops(true);
  richEdit_ = std::make_unique<QtEditorControl>(this);
  Editor()->setObjectName("RichEdit1");
  setCentralWidget(Editor());
  statusText_ = new QLabel(this);
  statusText_->setObjectName("StatusBar1");
  statusBar()->addWidget(statusText_, 1);
  statusBar()->setSizeGripEnabled(false);
  // The editor's frame and the status bar repaint with every caret move and scroll; painting
  // their own backgrounds keeps that from repainting the main window's surface beneath them,
  // which runs FormPaint.
  Editor()->setAutoFillBackground(true);
  statusBar()->setAutoFillBackground(true);
  menus_ = BuildMenus(this);
  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setSingleShot(true);
  form_ = std::make_unique<pemrin::TForm1>(*richEdit_, *this);
  connect(recoveryTimer_, &QTimer::timeout, this,
          [this] { form_->Run([this] { form_->RecoveryTimer(); }); });
  ConnectEditor();
  ConnectHandlers();
  resize(635, 418);
  move(244, 222);
}

QtMainWindow::~QtMainWindow() = default;

EditorWidget* QtMainWindow::Editor() {
  return richEdit_->Widget();
}

void QtMainWindow::Connect(QAction* action, std::function<void()> handler) {
  action->setEnabled(true);
  connect(action, &QAction::triggered, this,
          [this, handler = std::move(handler)] { form_->Run(handler); });
}

void QtMainWindow::ConnectHandlers() {
  pemrin::TForm1& form = *form_;
  Connect(menus_.Open1, [&form] { form.Open1Click(); });
  Connect(menus_.N2, [&form] { form.N2Click(); });
  menus_.N2->setEnabled(false);
  Connect(menus_.SaveAs1, [&form] { form.SaveAs1Click(); });
  Connect(menus_.N9, [&form] { form.N9Click(); });
  // The check mark is the logic's to set: undo Qt's own toggle before the handler runs.
  connect(menus_.N9, &QAction::triggered, this,
          [this] { menus_.N9->setChecked(form_->ItemChecked(pemrin::MenuItem::N9)); });
  Connect(menus_.Exit1, [&form] { form.Exit1Click(); });
  Connect(menus_.N1, [&form] { form.N1Click(); });
  Connect(menus_.N12, [&form] { form.N1Click(); });
  Connect(menus_.color2, [&form] { form.Color1Click(); });
  Connect(menus_.Color1, [&form] { form.Color1Click(); });
  Connect(menus_.New1, [&form] { form.New1Click(); });
  Connect(menus_.Template1, [&form] { form.Template1Click(); });
  Connect(menus_.Preview1, [&form] { form.Preview1Click(); });
  ConnectSearchAndCommands();
  ConnectSettingsAndHelp();
}

void QtMainWindow::ConnectEditor() {
  pemrin::TForm1& form = *form_;
  EditorWidget* editor = Editor();
  editor->onKeyDown = [&form](int& key, pemrin::ShiftState shift) {
    form.Run([&] { form.RichEdit1KeyDown(key, shift); });
  };
  editor->onKeyPress = [&form](char& key) { form.Run([&] { form.RichEdit1KeyPress(key); }); };
  editor->onKeyUp = [&form](int key, pemrin::ShiftState shift) {
    form.Run([&] { form.RichEdit1KeyUp(key, shift); });
  };
  editor->onMouseDown = [&form] { form.Run([&] { form.RichEdit1MouseDown(); }); };
  editor->onFilesDropped = [this](const std::vector<std::string>& paths) { FilesDropped(paths); };
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& at) {
    menus_.popup->exec(editor->viewport()->mapToGlobal(at));
  });
  connect(menus_.popup, &QMenu::aboutToShow, this,
          [this] { form_->Run([this] { form_->PopupMenu1Popup(); }); });
}

void QtMainWindow::Start() {
  form_->Run([this] { form_->FormShow(); });
  started_ = true;
  show();
  // What killed programs left behind is offered over the window, once it is on screen.
  QTimer::singleShot(0, this, [this] { form_->Run([this] { form_->OfferLeftovers(); }); });
}

void QtMainWindow::FilesDropped(std::vector<std::string> paths) {
  QTimer::singleShot(
      0, this, [this, paths = std::move(paths)] { form_->Run([&] { form_->DropFiles(paths); }); });
}

// --- Events ----------------------------------------------------------------------------------

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (form_->FormClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void QtMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  form_->Run([this] { form_->FormResize(); });
}

void QtMainWindow::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (!started_) return;
  // FormPaint pages down and back up to make the editor redraw. At the end of the text the
  // page down has no room to move and the page up would leave the caret below the view, so
  // the view is put back where it was.
  QScrollBar* vertical = Editor()->verticalScrollBar();
  const int top = vertical->value();
  form_->Run([this] { form_->FormPaint(); });
  vertical->setValue(top);
}

void QtMainWindow::mousePressEvent(QMouseEvent* event) {
  QMainWindow::mousePressEvent(event);
  form_->Run([this] { form_->FormClick(); });
}

void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFilePaths(event->mimeData()).empty()) event->acceptProposedAction();
}

void QtMainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths = DroppedFilePaths(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  FilesDropped(std::move(paths));
}

// Coming back to the window after working elsewhere: the file may have changed meanwhile. A box
// of the program's own closing gives the window back too; a box still open means a handler is
// running, and it is left alone.
void QtMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !started_ || !isActiveWindow()) return;
  QTimer::singleShot(0, this, [this] {
    if (!isActiveWindow() || QApplication::activeModalWidget()) return;
    form_->Run([this] { form_->FormActivate(); });
  });
}

// --- Platform --------------------------------------------------------------------------------

void QtMainWindow::SetCaption(const std::string& caption) {
  // Every change of the text sets the caption; Replace All makes thousands of changes.
  const QString title = ShownText(caption);
  if (title != windowTitle()) setWindowTitle(title);
}

void QtMainWindow::SetStatusText(const std::string& text) {
  statusText_->setText(ShownText(text));
  // The end-to-end tests' probe: say what the status bar shows.
  static const bool report = qEnvironmentVariableIsSet("PEMRIN_REPORT_STATUS");
  if (report) {
    std::printf("status: %s\n", text.c_str());
    std::fflush(stdout);
  }
}

// The note takes the place of the caret's position for a while; the position comes back by
// itself.
void QtMainWindow::ShowStatusNote(const std::string& text) {
  constexpr int kNoteShownMs = 5000;
  if (text.empty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(ShownText(text), kNoteShownMs);
  }
  static const bool report = qEnvironmentVariableIsSet("PEMRIN_REPORT_STATUS");
  if (report) {
    std::printf("note: %s\n", text.c_str());
    std::fflush(stdout);
  }
}

void QtMainWindow::SetRecentFiles(const std::vector<std::string>& paths) {
  menus_.recent->clear();
  menus_.recent->setEnabled(!paths.empty());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // "&1 /home/u/index.html": the number is the mnemonic; an '&' of the path is shown as one.
    const QString caption = QStringLiteral("&%1 %2").arg(i + 1).arg(
        ShownText(paths[i]).replace(QLatin1Char('&'), QLatin1String("&&")));
    QAction* action = menus_.recent->addAction(caption);
    action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    const int index = static_cast<int>(i);
    connect(action, &QAction::triggered, this,
            [this, index] { form_->Run([this, index] { form_->OpenRecentFile(index); }); });
  }
}

// The URL is made from the path's bytes, so that a name that is not UTF-8 still names its file.
bool QtMainWindow::OpenInBrowser(const std::string& path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QDesktopServices::openUrl(QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")));
}

QAction* QtMainWindow::ActionOf(pemrin::MenuItem item) const {
  switch (item) {
    case pemrin::MenuItem::N2:
      return menus_.N2;
    case pemrin::MenuItem::N9:
      return menus_.N9;
    case pemrin::MenuItem::WordWrap1:
      return menus_.WordWrap1;
    case pemrin::MenuItem::Undo1:
      return menus_.Undo1;
    case pemrin::MenuItem::Cut1:
      return menus_.Cut1;
    case pemrin::MenuItem::Copy1:
      return menus_.Copy1;
    case pemrin::MenuItem::Paste1:
      return menus_.Paste1;
    case pemrin::MenuItem::Delete1:
      return menus_.Delete1;
    case pemrin::MenuItem::Redo1:
      return menus_.Redo1;
    case pemrin::MenuItem::Redo2:
      return menus_.Redo2;
  }
  return nullptr;
}

void QtMainWindow::SetItemEnabled(pemrin::MenuItem item, bool enabled) {
  if (QAction* action = ActionOf(item)) action->setEnabled(enabled);
}

void QtMainWindow::SetItemChecked(pemrin::MenuItem item, bool checked) {
  if (QAction* action = ActionOf(item)) action->setChecked(checked);
}

pemrin::WindowGeometry QtMainWindow::Geometry() const {
  pemrin::WindowGeometry geometry;
  geometry.top = pos().y();
  geometry.left = pos().x();
  geometry.clientHeight = height() - menuBar()->height();
  geometry.clientWidth = width();
  return geometry;
}

void QtMainWindow::SetGeometry(const pemrin::WindowGeometry& geometry) {
  move(geometry.left, geometry.top);
  resize(geometry.clientWidth, geometry.clientHeight + menuBar()->sizeHint().height());
}

// The window's own controls, not the window: a disabled window would disable the dialogs it
// owns as well.
void QtMainWindow::SetMainWindowEnabled(bool enabled) {
  menuBar()->setEnabled(enabled);
  centralWidget()->setEnabled(enabled);
  statusBar()->setEnabled(enabled);
}

void QtMainWindow::CloseMainWindow() {
  close();
}

void QtMainWindow::CreateSplash() {
  splash_ = std::make_unique<SplashWindow>(this);
}

void QtMainWindow::ShowSplash() {
  constexpr int kSplashExposeTimeoutMs = 1000;
  if (splash_) splash_->ShowCentred(kSplashExposeTimeoutMs);
}

void QtMainWindow::DestroySplash() {
  splash_.reset();
}

void QtMainWindow::ProcessEvents() {
  QCoreApplication::processEvents();
}

void QtMainWindow::Sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string QtMainWindow::ExecutablePath() const {
  if (!programPath_.isEmpty()) return QFile::encodeName(programPath_).toStdString();
  // The link's bytes: Qt's own path of the program is decoded text.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.string();
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

std::vector<std::string> QtMainWindow::Arguments() const {
  return arguments_;
}

// The pointer says the program is busy before the work starts, and the window is painted
// anew, the area a dialog or menu just left included: the work holds the event loop, which
// would otherwise leave their image there until it ends.
void QtMainWindow::LongWorkStarts() {
  if (longWork_++ > 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!isVisible()) return;
  // Everything in the window, the editor's view included, painted now; nothing else that
  // waits in the event loop (input, timers) runs.
  update();
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->isVisible()) child->update();
  }
  QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void QtMainWindow::LongWorkEnds() {
  if (--longWork_ > 0) return;
  QApplication::restoreOverrideCursor();
}

QtMainWindow::PointerWhileAsking::PointerWhileAsking(const QtMainWindow& window)
    : busy(window.longWork_ > 0) {
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

QtMainWindow::PointerWhileAsking::~PointerWhileAsking() {
  if (busy) QApplication::restoreOverrideCursor();
}

void QtMainWindow::ShowError(const std::string& message) {
  const PointerWhileAsking pointer(*this);
  ShowErrorBox(this, ShownText(message));
}

pemrin::MsgResult QtMainWindow::MessageBox(const std::string& text, const std::string& caption,
                                           pemrin::MsgButtons buttons, pemrin::MsgIcon icon,
                                           std::optional<pemrin::MsgResult> defaultButton) {
  QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
  if (icon == pemrin::MsgIcon::Warning) qtIcon = QMessageBox::Warning;
  if (icon == pemrin::MsgIcon::Error) qtIcon = QMessageBox::Critical;
  if (icon == pemrin::MsgIcon::Information) qtIcon = QMessageBox::Information;
  QMessageBox::StandardButtons qtButtons = QMessageBox::Ok;
  if (buttons == pemrin::MsgButtons::YesNo) qtButtons = QMessageBox::Yes | QMessageBox::No;
  if (buttons == pemrin::MsgButtons::YesNoCancel) {
    qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  if (buttons == pemrin::MsgButtons::RetryCancel) {
    qtButtons = QMessageBox::Retry | QMessageBox::Cancel;
  }
  const PointerWhileAsking pointer(*this);
  QMessageBox box(qtIcon, ShownText(caption), ShownText(text), qtButtons, this);
  if (defaultButton == pemrin::MsgResult::Yes) box.setDefaultButton(QMessageBox::Yes);
  if (defaultButton == pemrin::MsgResult::No) box.setDefaultButton(QMessageBox::No);
  // With a Cancel button, Esc and the close button give Cancel (Qt's own choice); without one,
  // they give No.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return pemrin::MsgResult::Yes;
    case QMessageBox::No:
      return pemrin::MsgResult::No;
    case QMessageBox::Retry:
      return pemrin::MsgResult::Retry;
    case QMessageBox::Ok:
      return pemrin::MsgResult::Ok;
    default:
      return pemrin::MsgResult::Cancel;
  }
}

void QtMainWindow::ShowMessage(const std::string& text) {
  const PointerWhileAsking pointer(*this);
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(pemrin::kAppTitle), ShownText(text),
                  QMessageBox::Ok, this);
  box.exec();
}

void QtMainWindow::Exit(int code) {
  std::exit(code);
}

void QtMainWindow::ScheduleRecovery(int milliseconds) {
  recoveryTimer_->start(milliseconds);
}

std::optional<std::string> QtMainWindow::OpenFileDialog(const std::string& fileName,
                                                        const std::string& initialDir) {
  return ChooseFileToOpen(this, fileName, initialDir);
}

std::optional<pemrin::TColor> QtMainWindow::ChooseColor() {
  if (!colorDialog_) {
    colorDialog_ = new QColorDialog(QColor(0, 0, 0), this);
    colorDialog_->setObjectName("ColorDialog1");
  }
  if (colorDialog_->exec() != QDialog::Accepted) return std::nullopt;
  return TColorFromQColor(colorDialog_->selectedColor());
}

void QtMainWindow::ShowNewTemplateDialog() {
  NewTemplateDialog dialog(*form_, this);
  dialog.exec();
}

void QtMainWindow::ShowSaveTemplateDialog() {
  SaveTemplateDialog dialog(*form_, this);
  dialog.exec();
}

std::optional<std::string> QtMainWindow::SaveFileDialog(const std::string& fileName,
                                                        const std::string& initialDir) {
  return ChooseFileToSave(this, fileName, initialDir);
}

}  // namespace pemrin::qt
