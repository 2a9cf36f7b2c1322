/*
 * Stands in for the windowing system in tests: each Platform call is recorded in a public field,
 * counted, or answered from a queue the test fills in advance. Message boxes, file dialogs and the
 * colour dialog take answers from the front of their queues; an empty queue reads as a cancel
 * (Cancel or nullopt). Splash steps and sleeps go into one events list in call order, so a test
 * can check their sequence. The template, settings and find dialogs call test-supplied functions,
 * so a test can drive the logic as if the user were working in the dialog. Exit throws ExitCalled
 * instead of ending the process. Long-work brackets are counted so a test can see whether any box
 * appeared while work was open.
 */
#pragma once
// A stand-in for the windowing system: records what the logic shows and answers its dialogs
// from queues the test fills.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Platform.h"

namespace pemrin::testing {

// One record per MessageBox call, keeping every argument so a test can check what the user was
// shown and which button was the default.
struct ShownBox {
  std::string text;
  std::string caption;
  MsgButtons buttons;
  MsgIcon icon;
  std::optional<MsgResult> defaultButton;
};

class FakePlatform : public Platform {
 public:
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStatusText(const std::string& text) override { status = text; }
  // Menu item state is accepted and discarded; no field records it.
  void SetItemEnabled(MenuItem, bool) override {}
  void SetItemChecked(MenuItem, bool) override {}
  void ShowStatusNote(const std::string& text) override { statusNotes.push_back(text); }
  void SetRecentFiles(const std::vector<std::string>& paths) override { recentFiles = paths; }
  // The browser is a list of the files handed to it; it refuses when browserMissing is set.
  bool OpenInBrowser(const std::string& path) override {
    // Returning before the push_back leaves browserFiles unchanged when the browser is refused.
    if (browserMissing) return false;
    browserFiles.push_back(path);
    return true;
  }
  std::vector<std::string> statusNotes;
  std::vector<std::string> recentFiles;
  std::vector<std::string> browserFiles;
  bool browserMissing = false;
  // Returns whatever SetGeometry last stored, or what the test preset in geometry.
  WindowGeometry Geometry() const override { return geometry; }
  void SetGeometry(const WindowGeometry& g) override { geometry = g; }
  void SetMainWindowEnabled(bool enabled) override { windowEnabled = enabled; }
  void CloseMainWindow() override { closeRequested = true; }
  void CreateSplash() override { events.push_back("create splash"); }
  void ShowSplash() override { events.push_back("show splash"); }
  void DestroySplash() override { events.push_back("destroy splash"); }
  // Does nothing, so logic that pumps events runs straight through.
  void ProcessEvents() override {}
  // Records the delay as text, for example "sleep 500", without waiting, so timed sequences run
  // instantly.
  void Sleep(int ms) override { events.push_back("sleep " + std::to_string(ms)); }
  std::string ExecutablePath() const override { return programPath; }
  std::vector<std::string> Arguments() const override { return arguments; }
  void ShowError(const std::string& message) override {
    // The comparison adds 1 when at least one long-work bracket is open and 0 otherwise; errors
    // and plain messages count the same way as boxes.
    boxesDuringLongWork += longWork > 0;
    errors.push_back(message);
  }
  // The trailing underscore keeps the parameter from hiding the caption field that SetCaption
  // writes.
  MsgResult MessageBox(const std::string& text, const std::string& caption_, MsgButtons buttons,
                       MsgIcon icon, std::optional<MsgResult> defaultButton = {}) override {
    boxesDuringLongWork += longWork > 0;
    boxes.push_back({text, caption_, buttons, icon, defaultButton});
    // A box with no scripted answer behaves as if the user dismissed it.
    if (boxAnswers.empty()) return MsgResult::Cancel;
    // Answers are used first in, first out, so the queue order must match the order in which the
    // logic shows its boxes.
    MsgResult answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
  }
  void ShowMessage(const std::string& text) override {
    boxesDuringLongWork += longWork > 0;
    messages.push_back(text);
  }
  void ScheduleRecovery(int milliseconds) override { recoveryDelays.push_back(milliseconds); }
  void LongWorkStarts() override {
    // The post-increment fires the callback only when the count goes from 0 to 1; for example
    // Starts, Starts, Ends leaves longWork at 1 and runs onLongWorkStarts once.
    if (longWork++ == 0 && onLongWorkStarts) onLongWorkStarts();
  }
  void LongWorkEnds() override { --longWork; }
  int longWork = 0;             // the open brackets of long work
  int boxesDuringLongWork = 0;  // boxes shown while a bracket was open
  std::function<void()> onLongWorkStarts;
  // Throwing keeps the [[noreturn]] promise, so control never returns to the caller; a test
  // catches ExitCalled to read the code.
  [[noreturn]] void Exit(int code) override { throw ExitCalled{code}; }
  // The unnamed second argument is ignored; only the proposed file name is recorded.
  std::optional<std::string> OpenFileDialog(const std::string& fileName,
                                            const std::string&) override {
    openDialogNames.push_back(fileName);
    return NextAnswer(openAnswers);
  }
  std::optional<std::string> SaveFileDialog(const std::string& fileName,
                                            const std::string&) override {
    saveDialogNames.push_back(fileName);
    return NextAnswer(saveAnswers);
  }

  // Every call is counted, including calls that return nullopt because the queue is empty.
  std::optional<TColor> ChooseColor() override {
    ++colorDialogCount;
    if (colorAnswers.empty()) return std::nullopt;
    auto answer = colorAnswers.front();
    colorAnswers.pop_front();
    return answer;
  }

  // The template dialogs run what the test put here (the user's choice), then close.
  void ShowNewTemplateDialog() override {
    // The choice runs before the close handler, so the logic has seen the user's choice by the
    // time it handles the close.
    if (newTemplateChoice) newTemplateChoice();
    if (onTemplateDialogClosed) onTemplateDialogClosed();
  }
  void ShowSaveTemplateDialog() override {
    if (saveTemplateChoice) saveTemplateChoice();
    if (onTemplateDialogClosed) onTemplateDialogClosed();
  }
  // Find, replace and printing: the dialogs are only recorded; a test closes one by setting
  // its flag back and running the logic's close handler.
  void Beep() override { ++beeps; }
  ScreenSize Screen() const override { return screen; }
  // Each call records its position, but a second call while the dialog is open does not run
  // onFindDialogShow again.
  void ShowFindDialog(int x, int y) override {
    findDialogShowings.push_back({x, y});
    if (findDialogOpen) return;
    findDialogOpen = true;
    if (onFindDialogShow) onFindDialogShow();
  }
  // Unlike the find dialog, this one has no open guard and no callback.
  void ShowReplaceDialog(int x, int y) override {
    replaceDialogShowings.push_back({x, y});
    replaceDialogOpen = true;
  }
  void PrinterSetup() override { ++printerSetups; }
  void Print(const std::string& title) override { printJobs.push_back(title); }
  // The defaulted == lets a test compare recorded positions with EXPECT_EQ.
  struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
  };
  int beeps = 0;
  ScreenSize screen{1024, 768};
  std::vector<Point> findDialogShowings;
  std::vector<Point> replaceDialogShowings;
  bool findDialogOpen = false;
  bool replaceDialogOpen = false;
  std::function<void()> onFindDialogShow;
  int printerSetups = 0;
  std::vector<std::string> printJobs;

  std::function<void()> newTemplateChoice;
  std::function<void()> saveTemplateChoice;
  std::function<void()> onTemplateDialogClosed;

  // The settings dialog runs what the test put here (the user's session with it, its close
  // included); the version dialog is only counted.
  void ShowSettingsDialog() override {
    // The state is taken before the session runs, so a test can check that the logic disabled the
    // main window before opening the dialog.
    windowEnabledWhenSettingsShown = windowEnabled;
    if (settingsDialogSession) settingsDialogSession();
  }
  void ShowAboutBox() override { ++aboutBoxShowings; }
  std::function<void()> settingsDialogSession;
  bool windowEnabledWhenSettingsShown = true;
  int aboutBoxShowings = 0;

  // Thrown by Exit; carries the exit code out to the test.
  struct ExitCalled {
    int code;
  };

  std::string caption;
  std::string status;
  WindowGeometry geometry;
  bool windowEnabled = true;
  bool closeRequested = false;
  std::string programPath;
  std::vector<std::string> arguments;
  std::vector<std::string> events;
  std::vector<std::string> errors;
  std::vector<std::string> messages;
  std::vector<int> recoveryDelays;
  std::vector<ShownBox> boxes;
  std::deque<MsgResult> boxAnswers;
  std::deque<std::optional<std::string>> openAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  std::vector<std::string> openDialogNames;
  std::vector<std::string> saveDialogNames;
  std::deque<std::optional<TColor>> colorAnswers;
  int colorDialogCount = 0;

 private:
  // Shared by the open and save dialogs. A queued nullopt scripts a cancel at that position, and
  // an empty queue also means cancel.
  static std::optional<std::string> NextAnswer(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace pemrin::testing
