/*
 * Shows the form's control points in a table and hands edits back to it; the form keeps the rows,
 * and the table holds a copy of their texts. A typed cell goes to the form and then only the fit
 * is redrawn, while an added or removed row rebuilds the table first. Both redraws raise one
 * shared flag, because Qt reports items written by code with the same signal as typing. Table and
 * form must have the same number of rows whenever the fit is drawn.
 */
#include "ui/control_points_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

#include "ui/window_font.h"

namespace vectrail {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kColumns = static_cast<int>(std::size(kControlColumnHeads));
// The residual has the last head; each column before it needs an entry in Cell's array, so five
// text columns go with six heads.
constexpr int kResidualColumn = kColumns - 1;

// The order must match TControlColumn, since CellEdited casts the same column number to it: column
// 3 is read here as MapX and written back as TControlColumn 3. The reference lives no longer than
// `row`.
const std::string& Cell(const TControlRow& row, int column) {
  const std::string* const cells[] = {&row.Name, &row.DrawingX, &row.DrawingY, &row.MapX,
                                      &row.MapY};
  return *cells[column];
}

QPushButton* Button(const char* name, const char* text, QWidget* parent) {
  auto* const button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
  // it.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Keeps references to `form` and `messages`, so both must outlive the dialog.
TControlPointsDialog::TControlPointsDialog(TControlPointsForm& form, TFormDialogs& messages,
                                           QWidget* parent)
    : QDialog(parent),
      form_(form),
      messages_(messages),
      table_(new QTableWidget(0, kColumns, this)),
      systems_(new QComboBox(this)),
      fit_(new QLabel(this)) {
  setWindowTitle(FromUtf8(kControlPointsDialogTitle));
  setFont(WindowFont(font()));

  auto* const systemLabel = new QLabel(QStringLiteral("Map system of the map points"), this);
  systems_->setObjectName(QStringLiteral("MapSystem"));
  for (const TFormChoice& choice : form_.MapSystems())
    systems_->addItem(FromUtf8(choice.Caption));
  systems_->setCurrentIndex(form_.MapSystemIndex());
  systemLabel->setBuddy(systems_);
  // Connected after the filling: the first item added becomes current by itself, and that index 0
  // would reach the form before its own choice was read.
  connect(systems_, &QComboBox::currentIndexChanged, this,
          [this](int index) { form_.SetMapSystem(index); });
  auto* const systemRow = new QHBoxLayout;
  systemRow->addWidget(systemLabel);
  systemRow->addWidget(systems_);
  systemRow->addStretch();

  table_->setObjectName(QStringLiteral("Table"));
  QStringList heads;
  for (const std::string_view head : kControlColumnHeads) heads.append(FromUtf8(head));
  table_->setHorizontalHeaderLabels(heads);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setMinimumSize(560, 160);
  connect(table_, &QTableWidget::cellChanged, this, &TControlPointsDialog::CellEdited);

  QPushButton* const add = Button("AddRow", "Add row", this);
  QPushButton* const remove = Button("RemoveRow", "Remove row", this);
  // Button reads the text up to its terminating null, so the caption must end in one.
  QPushButton* const save = Button("SaveWorldFile", kSaveWorldFileCaption.data(), this);
  connect(add, &QPushButton::clicked, this, &TControlPointsDialog::AddRow);
  connect(remove, &QPushButton::clicked, this, &TControlPointsDialog::RemoveRow);
  connect(save, &QPushButton::clicked, this, &TControlPointsDialog::SaveWorldFile);
  auto* const rowButtons = new QHBoxLayout;
  rowButtons->addWidget(add);
  rowButtons->addWidget(remove);
  rowButtons->addStretch();
  rowButtons->addWidget(save);

  // As the window's status panel (Panel1).
  fit_->setObjectName(QStringLiteral("FitLine"));
  fit_->setFrameShape(QFrame::Panel);
  fit_->setFrameShadow(QFrame::Raised);
  fit_->setTextFormat(Qt::PlainText);
  fit_->setAlignment(Qt::AlignCenter);
  fit_->setWordWrap(true);
  fit_->setMinimumHeight(25);

  auto* const buttons = new QDialogButtonBox(this);
  QPushButton* const ok =
      buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Ok"));
  buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TControlPointsDialog::accept);
  // Cancel only closes the dialog; edits have already gone to the form, and nothing here takes
  // them back.
  connect(buttons, &QDialogButtonBox::rejected, this, &TControlPointsDialog::reject);

  auto* const layout = new QVBoxLayout(this);
  layout->addLayout(systemRow);
  layout->addWidget(table_);
  layout->addLayout(rowButtons);
  layout->addWidget(fit_);
  layout->addWidget(buttons);
  ShowRows();
}

void TControlPointsDialog::ShowRows() {
  // Unguarded, each setItem would come back through CellEdited and call SetCell while `rows` still
  // refers to the form's rows.
  showing_ = true;
  const std::vector<TControlRow>& rows = form_.Rows();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    // The table owns its items and deletes those that setItem replaces, so refilling needs no
    // cleanup.
    for (int column = 0; column < kResidualColumn; ++column)
      table_->setItem(
          row, column,
          new QTableWidgetItem(FromUtf8(Cell(rows[static_cast<std::size_t>(row)], column))));
    auto* const residual = new QTableWidgetItem;
    residual->setFlags(Qt::ItemIsEnabled);  // the fit's, not the user's
    residual->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(row, kResidualColumn, residual);
  }
  showing_ = false;
  // Called after the loop because ShowFit lowers the flag itself, which would leave the rest of a
  // fill unguarded.
  ShowFit();
}

void TControlPointsDialog::ShowFit() {
  const TControlFitShown fit = form_.Fit();
  showing_ = true;
  for (int row = 0; row < table_->rowCount(); ++row)
    if (QTableWidgetItem* const item = table_->item(row, kResidualColumn))
      item->setText(FromUtf8(fit.Residuals[static_cast<std::size_t>(row)]));
  showing_ = false;
  fit_->setText(FromUtf8(fit.Summary));
}

void TControlPointsDialog::CellEdited(int row, int column) {
  if (showing_ || column >= kResidualColumn) return;
  form_.SetCell(static_cast<std::size_t>(row), static_cast<TControlColumn>(column),
                table_->item(row, column)->text().toStdString());
  // Only the fit is redrawn, so the cell keeps its text as typed.
  ShowFit();
}

void TControlPointsDialog::AddRow() {
  form_.AddRow();
  ShowRows();
  // Counts on the form adding at the end: with three rows now, cell (2, 0) opens for typing. It
  // must be made current first, as editItem takes the current item.
  table_->setCurrentCell(table_->rowCount() - 1, 0);
  table_->editItem(table_->currentItem());
}

void TControlPointsDialog::RemoveRow() {
  const int row = table_->currentRow();
  // Without a current cell the row is -1, which the cast would turn into a huge index.
  if (row < 0) return;
  form_.RemoveRow(static_cast<std::size_t>(row));
  ShowRows();
}

void TControlPointsDialog::SaveWorldFile() {
  const TFormMessage message = form_.SaveWorldFile();
  messages_.ShowMessage(message.Kind, message.Text);
}

void TControlPointsDialog::accept() {
  // An empty refusal means the table is accepted; otherwise the return skips QDialog::accept and
  // the dialog stays open with its entries.
  if (const std::string refusal = form_.Refusal(); !refusal.empty()) {
    messages_.ShowMessage(TMessageKind::Error, refusal);
    return;
  }
  QDialog::accept();
}

}  // namespace vectrail
