// The Qt tests run the real widgets on the offscreen platform, in one application object made
// as the program makes its own, for a user whose locale is American English (which Qt's formats
// in the program must not follow).

#include <gtest/gtest.h>

#include "UserFoldersOfTheirOwn.h"
#include "qt/Application.h"

int main(int argc, char** argv) {
  const pemrin::testing::UserFoldersOfTheirOwn userFolders;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LANG", "en_US.UTF-8");
  qputenv("LC_ALL", "en_US.UTF-8");
  qputenv("LANGUAGE", "en_US:en");
  const std::unique_ptr<QApplication> app = pemrin::qt::MakeApplication(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
