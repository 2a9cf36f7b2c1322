#pragma once
// Undo and redo as the user meets them, one table of cases for any EditorControl: the core
// tests run it on MemoryEditor (and under the sanitizers), the Qt tests on the Qt editor.
//
// Typing is one step until the caret moves; Enter, '>', a completion and a colour code are
// steps of their own (SetSelTextUndoable); the program's replacements that are no steps
// (SetSelTextBuf: Delete, Replace, Replace All) leave the steps before them undoable unless
// they touched their text.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/EditorControl.h"

namespace pemrin::testing {

struct UndoRedoCase {
  const char* name;
  std::function<void(EditorControl&)> check;
};

inline void TypeKeys(EditorControl& e, const Bytes& keys) {
  for (char c : keys) e.ReplaceSelectionAsUser(Bytes(1, c));
}

inline constexpr TColor kUndoRed = RgbToTColor(255, 0, 0);
inline constexpr TColor kUndoBlue = RgbToTColor(0, 0, 255);

inline const std::vector<UndoRedoCase>& UndoRedoCases() {
  static const std::vector<UndoRedoCase> cases = {
      {"StepsBackPastEnterAndForwardAgain",
       [](EditorControl& e) {
         e.SetText("");
         TypeKeys(e, "hello");
         e.SetSelTextUndoable("\r\n");  // Enter
         TypeKeys(e, "second");
         const std::vector<Bytes> back = {"hello\r\n", "hello", ""};
         for (const Bytes& text : back) {
           e.Undo();
           EXPECT_EQ(e.Text(), text);
         }
         EXPECT_FALSE(e.CanUndo());
         const std::vector<Bytes> forward = {"hello", "hello\r\n", "hello\r\nsecond"};
         for (const Bytes& text : forward) {
           ASSERT_TRUE(e.CanRedo());
           e.Redo();
           EXPECT_EQ(e.Text(), text);
           EXPECT_EQ(e.SelStart(), static_cast<int>(text.size()));
         }
         EXPECT_FALSE(e.CanRedo());
       }},
      {"ACaretMoveEndsATypingStep",
       [](EditorControl& e) {
         e.SetText("");
         TypeKeys(e, "ab");
         e.SetSelStart(0);
         TypeKeys(e, "xy");
         e.Undo();
         EXPECT_EQ(e.Text(), "ab");
         e.Undo();
         EXPECT_EQ(e.Text(), "");
       }},
      {"ACompletionIsOneStep",
       [](EditorControl& e) {
         e.SetText("");
         TypeKeys(e, "<fo");
         for (const Bytes candidate : {"FONT", "FORM", "FORM>"}) {
           e.SetSel(1, 1 + static_cast<int>(e.Text().size()) - 1);
           e.SetSelTextUndoable(candidate);
           e.SetSel(1, 1 + static_cast<int>(candidate.size()));
         }
         EXPECT_EQ(e.Text(), "<FORM>");
         e.Undo();
         EXPECT_EQ(e.Text(), "<fo");
         EXPECT_EQ(e.SelText(), "fo");
         e.Undo();
         EXPECT_EQ(e.Text(), "");
       }},
      {"AProgramEditBeforeOrAfterAStepKeepsIt",
       [](EditorControl& e) {
         e.SetText("abc");
         e.SetSel(1, 2);
         e.ReplaceSelectionAsUser("XY");
         e.SetSelStart(-1);
         e.SetSelTextBuf("!");  // after the step
         e.SetSelStart(0);
         e.SetSelTextBuf("12");  // before it
         EXPECT_EQ(e.Text(), "12aXYc!");
         ASSERT_TRUE(e.CanUndo());
         e.Undo();
         EXPECT_EQ(e.Text(), "12abc!");
         EXPECT_EQ(e.SelText(), "b");  // what came back is selected
       }},
      {"AProgramEditOverAStepDropsItAndTheStepsBeforeIt",
       [](EditorControl& e) {
         e.SetText("abc");
         e.SetSelStart(0);
         TypeKeys(e, "1");
         e.SetSelStart(-1);
         TypeKeys(e, "2");
         e.SetSel(3, 5);
         e.SetSelTextBuf("");  // Delete over "c2"
         EXPECT_EQ(e.Text(), "1ab");
         EXPECT_FALSE(e.CanUndo());
         e.Undo();
         EXPECT_EQ(e.Text(), "1ab");
       }},
      {"WhatDeleteRemovedDoesNotComeBack",
       [](EditorControl& e) {
         e.SetText("abc");
         e.SetSelStart(-1);
         TypeKeys(e, "d");
         e.SetSel(0, 1);
         e.SetSelTextBuf("");
         e.Undo();
         EXPECT_EQ(e.Text(), "bc");
         EXPECT_FALSE(e.CanUndo());
       }},
      {"UndoAndRedoGiveTextItsColours",
       [](EditorControl& e) {
         e.SetFontColor(kUndoBlue);
         e.SetText("<b>x</b>");
         e.SetSel(0, 3);
         e.SetSelColor(kUndoRed);
         e.SetSel(0, 4);
         e.ReplaceSelectionAsUser("");
         e.Undo();
         for (int pos : {0, 1, 2}) EXPECT_EQ(e.ColorAt(pos), kUndoRed) << pos;
         EXPECT_EQ(e.ColorAt(3), kUndoBlue);
         // Typed in red, taken back and done again: red again.
         e.SetSelStart(-1);
         e.SetSelColor(kUndoRed);
         TypeKeys(e, "Q");
         e.Undo();
         e.Redo();
         EXPECT_EQ(e.Text(), "<b>x</b>Q");
         EXPECT_EQ(e.ColorAt(8), kUndoRed);
       }},
      {"ANewEditEndsWhatCanBeRedone",
       [](EditorControl& e) {
         e.SetText("");
         TypeKeys(e, "ab");
         e.Undo();
         ASSERT_TRUE(e.CanRedo());
         TypeKeys(e, "c");
         EXPECT_FALSE(e.CanRedo());
         e.Redo();
         EXPECT_EQ(e.Text(), "c");
       }},
      {"TypingAfterALoneLeadByteIsOneStep",
       [](EditorControl& e) {
         e.SetText("end\x83");
         e.SetSelStart(-1);
         TypeKeys(e, "x");
         EXPECT_EQ(e.Text(), "end\x83x");
         e.Undo();
         EXPECT_EQ(e.Text(), "end\x83");
         EXPECT_FALSE(e.CanUndo());
         e.Redo();
         EXPECT_EQ(e.Text(), "end\x83x");
         e.SetSel(4, 5);
         EXPECT_EQ(e.SelText(), "x");
       }},
      {"LoadingEndsTheHistory",
       [](EditorControl& e) {
         e.SetText("");
         TypeKeys(e, "ab");
         e.Undo();
         e.SetText("new");
         EXPECT_FALSE(e.CanUndo());
         EXPECT_FALSE(e.CanRedo());
       }},
  };
  return cases;
}

}  // namespace pemrin::testing
