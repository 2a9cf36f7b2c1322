// The undo and redo table on MemoryEditor (the Qt tests run it on the Qt editor).

#include "UndoRedoCases.h"
#include "editor/MemoryEditor.h"

namespace pemrin::testing {
namespace {

class UndoRedoTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UndoRedoTest, Holds) {
  MemoryEditor editor;
  UndoRedoCases()[GetParam()].check(editor);
}

INSTANTIATE_TEST_SUITE_P(MemoryEditor, UndoRedoTest,
                         ::testing::Range<std::size_t>(0, UndoRedoCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(UndoRedoCases()[info.param].name);
                         });

}  // namespace
}  // namespace pemrin::testing
