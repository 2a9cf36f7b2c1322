// Qt's own formats are Japanese whatever the user's locale (the tests' main() gives them an
// American English one), while the environment that started programs inherit stays the user's.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "qt/Application.h"

namespace pemrin::qt {
namespace {

TEST(JapaneseLocale, TheFileDialogsModelShowsDatesSizesAndUnitsInJapanese) {
  EXPECT_EQ(QLocale::system().name().toStdString(), "ja_JP");
  EXPECT_EQ(QLocale().name().toStdString(), "ja_JP");
  // Page sizes in millimetres, as a Japanese user expects (not inches, as in the US).
  EXPECT_EQ(QLocale::system().measurementSystem(), QLocale::MetricSystem);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath("page.html"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(123, 'x'));
  ASSERT_TRUE(file.flush());
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(13, 45)),
                               QFileDevice::FileModificationTime));
  file.close();
  // The model the file dialog lists a folder with.
  QFileSystemModel model;
  const QModelIndex folder = model.setRootPath(dir.path());
  QTRY_COMPARE(model.rowCount(folder), 1);
  const QModelIndex row = model.index(0, 0, folder);
  EXPECT_EQ(row.siblingAtColumn(1).data().toString().toStdString(), "123 バイト");
  EXPECT_EQ(row.siblingAtColumn(3).data().toString().toStdString(), "2024/01/02 13:45");
}

TEST(JapaneseLocale, TheUsersLocaleVariablesComeBackAsTheyWere) {
  const struct {
    const char* lcAll;  // nullptr: unset
    const char* language;
  } cases[] = {
      {"en_US.UTF-8", "en_US:en"},
      {nullptr, nullptr},
      {"", "de"},
  };
  const auto set = [](const char* name, const char* value) {
    value ? qputenv(name, value) : qunsetenv(name);
  };
  const QByteArray lcAll = qgetenv("LC_ALL"), language = qgetenv("LANGUAGE");
  const bool lcAllSet = qEnvironmentVariableIsSet("LC_ALL");
  const bool languageSet = qEnvironmentVariableIsSet("LANGUAGE");
  for (const auto& c : cases) {
    set("LC_ALL", c.lcAll);
    set("LANGUAGE", c.language);
    {
      const JapaneseLocaleEnvironment japanese;
      EXPECT_EQ(qgetenv("LC_ALL"), "ja_JP.UTF-8");
      EXPECT_FALSE(qEnvironmentVariableIsSet("LANGUAGE"));
    }
    EXPECT_EQ(qEnvironmentVariableIsSet("LC_ALL"), c.lcAll != nullptr) << c.lcAll;
    EXPECT_EQ(qgetenv("LC_ALL"), c.lcAll ? c.lcAll : "");
    EXPECT_EQ(qEnvironmentVariableIsSet("LANGUAGE"), c.language != nullptr) << c.language;
    EXPECT_EQ(qgetenv("LANGUAGE"), c.language ? c.language : "");
  }
  set("LC_ALL", lcAllSet ? lcAll.constData() : nullptr);
  set("LANGUAGE", languageSet ? language.constData() : nullptr);
}

}  // namespace
}  // namespace pemrin::qt
