#pragma once
// The editor on screen: a scroll area that draws the lines in view, each from the document as
// it is needed, with the caret, the selection and the input method's text; and that maps keys,
// the mouse, the input method, the clipboard's X11 selection and drops onto the document model.
// It decides nothing the program decides: keys reach the main window's handlers first
// (onKeyDown, onKeyPress), and what they leave is typed.
//
// - A line is one row unless the view wraps; rows are all one height.
// - Selections the program makes do not scroll; the user's keys and clicks bring the caret into
//   view, as ScrollToCaret does.
// - Menu shortcuts win over the editor's own keys (it claims no ShortcutOverride), as a
//   window's menu shortcuts do, except while the input method composes.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "editor/EditorModel.h"
#include "qt/richedit/LineView.h"

class QMimeData;

namespace pemrin::qt {

class EditorWidget : public QAbstractScrollArea,
                     private DocumentObserver,
                     private EditorModelObserver {
  Q_OBJECT

 public:
  explicit EditorWidget(EditorModel& model, QWidget* parent = nullptr);
  ~EditorWidget() override;

  // --- How the text is drawn (set by the control) ---------------------------------------------
  void SetTextFont(const QFont& font);
  // kTextColor is drawn in text; the background in background.
  void SetColors(TColor text, TColor background);
  void SetWrap(bool wrap);
  // The byte columns where the rows after the first of a line start, as the view wraps now.
  std::vector<int> RowStartsOf(int line);
  // Called when every line's rows may have changed (the width or the font).
  std::function<void()> onRowsChanged;

  // --- Scrolling ---------------------------------------------------------------------------------
  void ScrollToCaret() { ScrollTo(model_.Caret()); }
  // Scrolls the least that brings a position into view.
  void ScrollTo(int pos);
  // Scrolls by pages (negative: up), the caret staying where it is.
  void ScrollPages(int pages);
  int TopLine() const { return topLine_; }
  // The caret's rectangle in the viewport.
  QRect CaretRect();

  // --- What the user does, for the main window ------------------------------------------------
  // Every key press, modifier keys included, before anything else; it does not consume the
  // key, but a code set to 0 keeps a key that types nothing from its default action. The input
  // method's composing starts with the key 229, as the input method's keys do on Windows.
  std::function<void(int& vk, ShiftState shift)> onKeyDown;
  // Every typed character byte (Tab 9, Enter 13, Esc 27; Shift+Tab is still 9); setting it to 0
  // keeps the editor from inserting it. Keys with Ctrl or Alt type nothing.
  std::function<void(char& key)> onKeyPress;
  // Every released key; a key held down is released once, at the end.
  std::function<void(int vk, ShiftState shift)> onKeyUp;
  // Every mouse button press and double click, after the caret has moved.
  std::function<void()> onMouseDown;
  // Local files dropped on the editor; they are not inserted as text.
  std::function<void(const std::vector<std::string>& paths)> onFilesDropped;

  // Inserts what the user pasted or dropped: a step of the undo history of its own.
  void InsertFromUser(QStringView text);

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // DocumentObserver
  void TextReplaced(const TextChange& change) override;
  void ColorsChanged(int first, int last) override;
  void TextReset() override;
  // EditorModelObserver
  void SelectionChanged() override;

  // --- Lines and rows (EditorWidget.cpp) -------------------------------------------------------
  LineView& View(int line);
  void Forget();
  void Restyle();
  int RowHeight() const { return style_.rowHeight; }
  int VisibleRows() const;
  // The line and row at a distance of `rows` rows from (line, row); false past either end.
  bool StepRows(int& line, int& row, int rows);
  // The document position at a point of the viewport.
  int PositionAt(QPoint point, bool* atRowEnd = nullptr);
  // The viewport's point of a position (the top left of its row).
  QPointF PointOf(int pos, bool atRowEnd);
  void UpdateScrollBars();
  void SetTop(int line, int row);
  // Repaints the rows of lines [first, last] that are in view.
  void UpdateLines(int first, int last);
  qreal LeftEdge() const;

  // --- Keys, mouse, input method (EditorInput.cpp) ---------------------------------------------
  bool NavigationKey(QKeyEvent* e);
  bool EditingKey(QKeyEvent* e);
  void MoveCaret(int pos, bool extend, bool atRowEnd = false);
  int VerticalTarget(int rows);
  // Passes typed text through onKeyPress byte by byte; what is left, as bytes.
  Bytes FilterTyped(QStringView typed);
  void Type(const Bytes& bytes);
  void DeleteKey(bool backward);
  void StartComposing();
  void FlushKeyUp();
  void SetPrimarySelection();
  void PasteAt(QPoint point, QStringView text);

  EditorModel& model_;
  ViewStyle style_;
  std::unique_ptr<CharWidths> widths_;
  std::map<int, std::unique_ptr<LineView>> views_;
  TColor textColor_ = 0;
  TColor background_ = 0xFFFFFF;
  bool wrap_ = false;
  int topLine_ = 0, topRow_ = 0;
  int longestLine_ = 0;  // bytes of the longest line seen since the text was set
  qreal widest_ = 0;     // the widest line laid out since the text was set

  qreal columnWidth_ = 8;  // a half-width column of the font
  bool caretShown_ = true;
  int shownFirst_ = 0, shownLast_ = 0;  // the lines of the selection last painted
  bool caretAtRowEnd_ = false;
  std::optional<qreal> desiredX_;  // the x Up and Down keep
  QBasicTimer blink_;
  bool userMove_ = false;  // the selection changes because of the user

  std::optional<Preedit> preedit_;
  bool composing_ = false;

  bool dragging_ = false;
  std::pair<int, int> wordAnchor_{-1, -1};  // the word a double click selected

  // A key released but not yet reported: X11 sends a held key's repeats as a release and a
  // press with one time stamp, which Qt does not always flag.
  struct PendingKeyUp {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp;
  };
  std::optional<PendingKeyUp> pendingKeyUp_;
  std::pair<int, quint64> held_{0, 0};  // the key pressed last, and when it went down
  QBasicTimer keyUpTimer_;
};

}  // namespace pemrin::qt
