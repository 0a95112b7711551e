// vectrail: the converter window. `vectrail DRAWING.dxf` starts with that
// drawing chosen.
#include <QApplication>
#include <QStringList>

#include "ui/form1.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Lets a desktop find the window's entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.vectrail"));
  vectrail::TForm1 window;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) window.ChooseDrawing(arguments.at(1));
  window.show();
  return QApplication::exec();
}
