// The Qt tests run the real widgets on the offscreen platform, in one application object.

#include <gtest/gtest.h>

#include <QApplication>

#include "UserFoldersOfTheirOwn.h"

int main(int argc, char** argv) {
  const pemrin::testing::UserFoldersOfTheirOwn userFolders;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
