/*
 * Asks the user through modal Qt dialogs over the form's window and hands the answers back as
 * plain strings or flags. Paths and texts cross between std::string and QString by separate ways:
 * paths in the file system's encoding, texts as UTF-8. A cancelled dialog gives nullopt or false,
 * so a caller can tell it from an answer. Each dialog is a local of its call, so no state is kept
 * from one to the next.
 */
#include "ui/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/control_points_dialog.h"

namespace vectrail {

namespace {

struct TKindLook {
  const char* Title;
  QMessageBox::Icon Icon;
};

TKindLook LookOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Warning: return {"Warnung", QMessageBox::Warning};
    case TMessageKind::Error: return {"Fehler", QMessageBox::Critical};
    case TMessageKind::Information: return {"Informationen", QMessageBox::Information};
  }
  // Reached only by a value outside the enumerators above; the box then has neither title nor
  // icon.
  return {"", QMessageBox::NoIcon};
}

// The form's paths are the file system's names, its texts UTF-8.
QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<std::string> TQtDialogs::OpenDrawing(const std::string& lastFile) {
  QFileDialog dialog(&parent_);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // the file need not exist
  dialog.setNameFilter(QStringLiteral("DXF-Datei (*.dxf)"));
  dialog.setDefaultSuffix(QStringLiteral("dxf"));
  if (!lastFile.empty()) dialog.selectFile(FromPath(lastFile));
  // constFirst() needs a list that is not empty, so an accepted dialog without a file counts as
  // cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return ToPath(dialog.selectedFiles().constFirst());
}

std::optional<std::string> TQtDialogs::ChooseDirectory(const std::string& start) {
  QFileDialog dialog(&parent_, QStringLiteral("Verzeichnis auswählen"), FromPath(start));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // Only Qt's own dialog takes these button texts.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return ToPath(dialog.selectedFiles().constFirst());
}

bool TQtDialogs::ShowMessage(TMessageKind kind, const std::string& text,
                             TMessageButtons buttons) {
  const TKindLook look = LookOf(kind);
  QMessageBox box(look.Icon, QString::fromUtf8(look.Title), QString::fromUtf8(text),
                  QMessageBox::NoButton, &parent_);
  // With automatic detection, Qt could take a text that holds tags for rich text and not show them
  // as written.
  box.setTextFormat(Qt::PlainText);
  QPushButton* const ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  if (buttons == TMessageButtons::OkCancel)
    box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.exec();
  // Escape counts as the Cancel button where there is one and gives false; with OK alone, Qt makes
  // that the escape button, so closing the box gives true.
  return box.clickedButton() == ok;
}

std::optional<std::string> TQtDialogs::AskEpsgCode(const std::string& last) {
  QInputDialog dialog(&parent_);
  dialog.setWindowTitle(FromUtf8(kEpsgDialogTitle));
  dialog.setLabelText(FromUtf8(kEpsgDialogPrompt));
  dialog.setTextValue(FromUtf8(last));
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An empty field that is accepted comes back as an empty string, unlike the nullopt of a cancel.
  return dialog.textValue().toStdString();
}

bool TQtDialogs::EditControlPoints(TControlPointsForm& form) {
  TControlPointsDialog dialog(form, *this, &parent_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vectrail
