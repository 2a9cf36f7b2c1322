// The captions of the fixed-size dialogs show whole in the dialogs' own fonts: no text runs into
// a button's bevel or past the edge of its label or check box, and a caption that wraps breaks
// between words. ctest runs these tests a second time at twice the scale (QT_SCALE_FACTOR=2).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <map>

#include "../core/FakePlatform.h"
#include "app/TForm1.h"
#include "qt/AboutBox.h"
#include "qt/SettingsDialog.h"
#include "qt/TemplateDialogs.h"
#include "qt/richedit/QtEditorControl.h"

namespace pemrin::qt {
namespace {

QString Caption(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return QString();
}

// The width the style leaves for the caption. A button keeps a pixel of air on either side,
// so that its text does not touch the bevel.
int RoomForCaption(QWidget* widget) {
  QStyleOptionButton option;
  option.initFrom(widget);
  if (qobject_cast<QPushButton*>(widget)) {
    return widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget).width() -
           2;
  }
  if (qobject_cast<QCheckBox*>(widget)) {
    return widget->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, widget).width();
  }
  return widget->contentsRect().width();
}

// The width the caption takes: its advance, or its ink where that reaches further (an italic
// caption leans out past its advance).
int CaptionWidth(QWidget* widget) {
  const QFontMetrics metrics(widget->font());
  const QString caption = Caption(widget);
  const QRect ink = metrics.boundingRect(caption);
  return std::max(metrics.horizontalAdvance(caption), ink.x() + ink.width());
}

// The lines a word-wrapped label shows, laid out as the label lays them out.
QStringList WrappedLines(QLabel* label) {
  QTextLayout layout(label->text(), label->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label->contentsRect().width());
    lines << label->text().mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

class CaptionsFit : public ::testing::Test {
 protected:
  CaptionsFit() {
    form.ExeDir = PEMRIN_BIN_DIR "/";  // where new.tlt is, for the new-from-template dialog
    for (QWidget* dialog : dialogs) dialog->show();
  }
  // Every visible control with a caption, named "Dialog/Control".
  std::map<std::string, QWidget*> Captioned() {
    std::map<std::string, QWidget*> controls;
    for (QWidget* dialog : dialogs) {
      for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(dialog) && !Caption(widget).isEmpty()) {
          controls[(dialog->objectName() + "/" + widget->objectName()).toStdString()] = widget;
        }
      }
    }
    return controls;
  }

  pemrin::testing::FakePlatform platform;
  QtEditorControl editor;
  TForm1 form{editor, platform};
  SettingsDialog settings{form, nullptr};
  NewTemplateDialog newTemplate{form, nullptr};
  SaveTemplateDialog saveTemplate{form, nullptr};
  AboutBox about{form.ExeDir, nullptr};
  QWidget* const dialogs[4] = {&settings, &newTemplate, &saveTemplate, &about};
};

TEST_F(CaptionsFit, EveryCaptionShowsWhole) {
  const auto controls = Captioned();
  ASSERT_GE(controls.size(), 14u) << "the dialogs show fewer captions than they have";
  for (const auto& [name, widget] : controls) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label && label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
      for (const QString& line : WrappedLines(label)) {
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(line), RoomForCaption(label))
            << name << ": " << line.toStdString();
      }
    } else {
      EXPECT_LE(CaptionWidth(widget), RoomForCaption(widget))
          << name << ": " << Caption(widget).toStdString();
    }
  }
}

TEST_F(CaptionsFit, AWrappedCaptionBreaksOnlyBetweenWords) {
  // Every caption that wraps, with the places (|) where a line may break.
  const std::map<std::string, const char*> words = {
      {"TForm2/Label2", "ファイル|を|開く|と|同時|に|タグ|着色"},
  };
  for (const auto& [name, widget] : Captioned()) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || !label->wordWrap()) continue;
    const auto found = words.find(name);
    if (found == words.end()) {
      ADD_FAILURE() << name << " wraps, but its words are not listed here";
      continue;
    }
    const QStringList lines = WrappedLines(label);
    QStringList breakable = QString::fromUtf8(found->second).split('|');
    ASSERT_EQ(breakable.join("").toStdString(), label->text().toStdString()) << name;
    // Each line ends where a word does: the words, joined, give the line exactly.
    for (const QString& line : lines) {
      QString joined;
      while (!breakable.isEmpty() && joined.size() < line.size()) joined += breakable.takeFirst();
      if (joined != line) {
        ADD_FAILURE() << name << " breaks inside a word: " << lines.join('|').toStdString();
        break;
      }
    }
  }
}

}  // namespace
}  // namespace pemrin::qt
