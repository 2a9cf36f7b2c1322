#pragma once
// Printing the editor's document: the whole text in its font and colours on white paper (a
// colour too light to read there prints black), page by page over the printable area, with no
// header, footer or page number. One QPrinter holds the printer, paper and orientation that the
// printer set-up dialog edits and printing uses. With printers installed the print dialog lets
// the user choose one; with none, printing goes into a PDF file the user names.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "editor/EditorControl.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace pemrin::qt {

// The editor's whole text as a document to print: every character in its printed colour
// (PrintedColor), the editor's font.
std::unique_ptr<QTextDocument> DocumentToPrint(const EditorControl& editor);

// Lays document out on printer's pages, its tab stops as on the screen, and prints it on white
// paper; the job is named title. Raises the program's error when the printer or the file
// cannot be started.
void PrintDocument(QTextDocument& document, QPrinter& printer, const QString& title);

// Owned by the window whose dialogs it shows.
class Printing : public QObject {
  Q_OBJECT

 public:
  explicit Printing(QWidget* parent);
  ~Printing() override;

  QPrinter& Printer() { return *printer_; }

  // The printer set-up dialog on the printer that Print uses; cancelling changes nothing.
  void Setup();

  // Prints the editor's whole text as one job named title. It asks first: the print dialog
  // when printers are installed, else for a PDF file; returns false when that was cancelled.
  bool Print(const EditorControl& editor, const QString& title);

  // Whether printers are installed; by default, as the system says. Tests put their own
  // answer here.
  std::function<bool()> printersExist;

  // Asks for the PDF file to print into, suggesting the document's path with ".pdf";
  // by default a save dialog. Tests put their own answer here.
  std::function<std::optional<QString>(const QString& suggested)> choosePdfFile;

 private:
  std::optional<QString> AskPdfFile(const QString& suggested);

  QWidget* parent_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace pemrin::qt
