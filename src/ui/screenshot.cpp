// Grabs the window, as the window paints itself, after a conversion of
// DRAWING into OUTPUT_DIR as OSM with name tags and joined ways: the
// README's picture.
//   vectrail-screenshot PICTURE.png DRAWING.dxf OUTPUT_DIR
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "ui/form1.h"

namespace {

// Answers every dialog as a user choosing these two paths would.
class TChosenPaths : public vectrail::TFormDialogs {
 public:
  TChosenPaths(const QString& drawing, const QString& outputDir)
      : drawing_(QFile::encodeName(drawing).toStdString()),
        outputDir_(QFile::encodeName(outputDir).toStdString()) {}

  std::optional<std::string> OpenDrawing(const std::string&) override { return drawing_; }
  std::optional<std::string> ChooseDirectory(const std::string&) override { return outputDir_; }
  bool ShowMessage(vectrail::TMessageKind, const std::string& text,
                   vectrail::TMessageButtons) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return true;
  }
  std::optional<std::string> AskEpsgCode(const std::string&) override { return std::nullopt; }
  bool EditControlPoints(vectrail::TControlPointsForm&) override { return false; }

 private:
  std::string drawing_;
  std::string outputDir_;
};

void Click(vectrail::TForm1& window, const char* control) {
  window.findChild<QAbstractButton*>(QString::fromLatin1(control))->click();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 4) {
    std::fprintf(stderr, "usage: vectrail-screenshot PICTURE.png DRAWING.dxf OUTPUT_DIR\n");
    return 2;
  }
  TChosenPaths dialogs(arguments.at(2), arguments.at(3));
  // The window's first start, whatever the user's remembered choices.
  const QTemporaryDir settingsDir;
  QSettings settings(settingsDir.filePath(QStringLiteral("vectrail.ini")),
                     QSettings::IniFormat);
  vectrail::TForm1 window(dialogs, nullptr, &settings);
  window.show();
  for (const char* control :
       {"Button1", "Button2", "RadioButton2", "CheckBox1", "CheckBox8", "Button3"})
    Click(window, control);
  QApplication::processEvents();
  return window.grab().save(arguments.at(1)) ? 0 : 1;
}
