// The control-points dialog with Qt: a view over TControlPointsForm, which
// it tells every edit and whose fit it shows as soon as a cell is typed.
#pragma once

#include <QDialog>

#include "form/control_points_form.h"
#include "form/form_view.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace vectrail {

class TControlPointsDialog final : public QDialog {
  Q_OBJECT

 public:
  // `messages` shows the boxes of "Save as world file" and of a refused OK.
  TControlPointsDialog(TControlPointsForm& form, TFormDialogs& messages, QWidget* parent);

  // OK: closes only on a table the form takes.
  void accept() override;

 private:
  void ShowRows();
  void ShowFit();
  void CellEdited(int row, int column);
  void AddRow();
  void RemoveRow();
  void SaveWorldFile();

  TControlPointsForm& form_;
  TFormDialogs& messages_;
  QTableWidget* table_;
  QComboBox* systems_;
  QLabel* fit_;
  bool showing_ = false;  // the table is being filled, not typed in
};

}  // namespace vectrail
