// Text on paper: colours too light to read on white print black, the others as they are.

#include <gtest/gtest.h>

#include "commands/PrintedColor.h"

namespace pemrin {
namespace {

TEST(PrintedColor, LightColoursPrintBlack) {
  const struct {
    TColor color;  // 0x00BBGGRR
    TColor printed;
  } cases[] = {
      {0xFFFFFF, 0x000000},  // the default text colour
      {0x00FF00, 0x000000},  // the default tag colour, bright green
      {0x00FFFF, 0x000000},  // yellow
      {0xFFFF00, 0x000000},  // cyan
      {0xC0C0C0, 0x000000},  // silver
      {0x959595, 0x000000},  // the lightest grey below 3:1
      {0x949494, 0x949494},  // the darkest grey at 3:1 or more
      {0x008000, 0x008000},  // the default NN colour, dark green
      {0xFF0000, 0xFF0000},  // the default IE colour, blue
      {0x0000FF, 0x0000FF},  // red
      {0x000000, 0x000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrintedColor(c.color), c.printed) << std::hex << c.color;
  }
  EXPECT_NEAR(ContrastWithWhite(0xFFFFFF), 1.0, 1e-9);
  EXPECT_NEAR(ContrastWithWhite(0x000000), 21.0, 1e-9);
}

}  // namespace
}  // namespace pemrin
