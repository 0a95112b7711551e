// vectrail: the converter window. `vectrail DRAWING.dxf` starts with that
// drawing chosen.
#include <QApplication>
#include <QStringList>

#include "ui/form1.h"
#include "ui/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Lets a desktop find the window's entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("vectrail"));
  vectrail::TQtDialogs dialogs;
  vectrail::TForm1 window(dialogs);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) vectrail::Form1->ChooseDrawing(arguments.at(1));
  vectrail::Form1->show();
  return QApplication::exec();
}
