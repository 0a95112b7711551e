/*
 * Runs a modal dialog in which a table lists control points and the fields under it edit the
 * chosen row. The form holds the data: a typed change goes to the form first, then to the table
 * cell, and then the fit is asked for anew. Adding or removing a row rebuilds the table and
 * afterwards chooses a row again. All handlers share one TDialogState, reached through the
 * dialog's user slot; its Showing flag keeps changes made by the code from being handled as the
 * user's.
 */
#include "ui_win32/control_points_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/wide_text_windows.h"
#include "ui_win32/control_points_resource.h"

namespace vectrail {

namespace {

// The fields under the table, in its column order (TControlColumn).
constexpr int kFields[] = {IDC_CP_NAME, IDC_CP_DRAWING_X, IDC_CP_DRAWING_Y, IDC_CP_MAP_X,
                           IDC_CP_MAP_Y};
// Five fields take columns 0 to 4, so the residual is column 5; the same number serves as the
// count of editable columns in the loops below.
constexpr int kResidualColumn = static_cast<int>(std::size(kFields));

// Lives on the stack of RunControlPointsDialog for as long as the dialog is open; the form and the
// message boxes belong to the caller.
struct TDialogState {
  TControlPointsForm& Form;
  TFormDialogs& Messages;
  int Row = -1;          // the row the fields edit; -1: none
  bool Showing = false;  // the fields are being filled, not typed in
};

// Valid only once WM_INITDIALOG has stored the pointer; before that the slot is null.
TDialogState& StateOf(HWND dialog) {
  return *reinterpret_cast<TDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

std::wstring Wide(std::string_view text) { return WideFromUtf8(text); }

// The buffer has room for the terminator, which the final resize cuts off: "P1" needs 3
// characters, 2 are copied, 2 remain.
std::string FieldText(HWND field) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

// The order must match kFields and TControlColumn. `column` must be 0 to 4, as the residual is no
// part of a row.
const std::string& Cell(const TControlRow& row, int column) {
  const std::string* const cells[] = {&row.Name, &row.DrawingX, &row.DrawingY, &row.MapX,
                                      &row.MapY};
  return *cells[column];
}

void SetCellText(HWND table, int row, int column, const std::string& text) {
  std::wstring wide = Wide(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(table, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
}

// Residuals are matched to table rows by index, so the table must already hold the form's rows.
void ShowFit(HWND dialog) {
  const TControlFitShown fit = StateOf(dialog).Form.Fit();
  const HWND table = GetDlgItem(dialog, IDC_CP_TABLE);
  for (std::size_t row = 0; row < fit.Residuals.size(); ++row)
    SetCellText(table, static_cast<int>(row), kResidualColumn, fit.Residuals[row]);
  SetDlgItemTextW(dialog, IDC_CP_FIT, Wide(fit.Summary).c_str());
  // The line is drawn by DrawFitLine on WM_DRAWITEM, so a new text needs a repaint.
  InvalidateRect(GetDlgItem(dialog, IDC_CP_FIT), nullptr, TRUE);
}

// The fields show the row chosen, and are off without one.
void ShowFields(HWND dialog) {
  TDialogState& state = StateOf(dialog);
  const std::vector<TControlRow>& rows = state.Form.Rows();
  const bool chosen = state.Row >= 0 && static_cast<std::size_t>(state.Row) < rows.size();
  // Setting a field's text sends EN_CHANGE just as typing does; without the flag, Command would
  // write each filled field back into the form.
  state.Showing = true;
  for (int column = 0; column < kResidualColumn; ++column) {
    const HWND field = GetDlgItem(dialog, kFields[column]);
    SetWindowTextW(
        field,
        chosen ? Wide(Cell(rows[static_cast<std::size_t>(state.Row)], column)).c_str() : L"");
    EnableWindow(field, chosen);
  }
  EnableWindow(GetDlgItem(dialog, IDC_CP_REMOVE), chosen);
  state.Showing = false;
}

// `row` must already be in the table, or be -1 for none, which leaves the table alone and clears
// the fields. The flag holds off the WM_NOTIFY handler while the selection is set, so the fields
// are filled once, by the call at the end.
void ChooseRow(HWND dialog, int row) {
  TDialogState& state = StateOf(dialog);
  state.Row = row;
  const HWND table = GetDlgItem(dialog, IDC_CP_TABLE);
  state.Showing = true;
  if (row >= 0) {
    ListView_SetItemState(table, row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(table, row, FALSE);
  }
  state.Showing = false;
  ShowFields(dialog);
}

// Leaves state.Row as it was while the new items come up unselected, so callers follow it with
// ChooseRow.
void ShowRows(HWND dialog) {
  TDialogState& state = StateOf(dialog);
  const HWND table = GetDlgItem(dialog, IDC_CP_TABLE);
  state.Showing = true;
  ListView_DeleteAllItems(table);
  const std::vector<TControlRow>& rows = state.Form.Rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    std::wstring name = Wide(rows[row].Name);
    item.pszText = name.data();
    // Inserting creates the item with column 0; the other cells can only be set once it exists.
    // The residual column is left to ShowFit.
    SendMessageW(table, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < kResidualColumn; ++column)
      SetCellText(table, static_cast<int>(row), column, Cell(rows[row], column));
  }
  state.Showing = false;
  ShowFit(dialog);
}

// The table's columns as wide as the fields under them; the residual's
// takes the rest.
void MakeColumns(HWND dialog) {
  const HWND table = GetDlgItem(dialog, IDC_CP_TABLE);
  ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT tableBox{};
  GetClientRect(table, &tableBox);
  int used = 0;
  int column = 0;
  for (const std::string_view head : kControlColumnHeads) {
    // Kept for the residual column only. Leaving out a scroll bar's width lets a vertical bar
    // appear without forcing a horizontal one: a client width of 500 with 400 used and a bar of 17
    // gives 83.
    int width = tableBox.right - used - GetSystemMetrics(SM_CXVSCROLL);
    if (column < kResidualColumn) {
      RECT field{};
      GetWindowRect(GetDlgItem(dialog, kFields[column]), &field);
      width = field.right - field.left;
    }
    std::wstring text = Wide(head);
    LVCOLUMNW entry{};
    entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    entry.fmt = column == kResidualColumn ? LVCFMT_RIGHT : LVCFMT_LEFT;
    entry.cx = width;
    entry.pszText = text.data();
    SendMessageW(table, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&entry));
    used += width;
    ++column;
  }
}

// Works in screen coordinates: an owner from 100 to 900 and a dialog 300 wide give (1000 - 300) /
// 2 = 350, so both have their middle at 500.
void Centre(HWND dialog) {
  RECT owner{}, box{};
  GetWindowRect(GetWindow(dialog, GW_OWNER), &owner);
  GetWindowRect(dialog, &box);
  SetWindowPos(dialog, nullptr, (owner.left + owner.right - (box.right - box.left)) / 2,
               (owner.top + owner.bottom - (box.bottom - box.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawFitLine(const DRAWITEMSTRUCT& item) {
  RECT panel = item.rcItem;
  FillRect(item.hDC, &panel, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, &panel, BDR_RAISEDINNER, BF_RECT);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(item.hwndItem, text.data(), static_cast<int>(text.size()))));
  // The control's device context does not come with the dialog's font selected; the previous one
  // is put back at the end, as the context is only lent for the drawing.
  const HGDIOBJ previous = SelectObject(
      item.hDC,
      reinterpret_cast<HFONT>(SendMessageW(GetParent(item.hwndItem), WM_GETFONT, 0, 0)));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  InflateRect(&panel, -2, -2);
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &panel,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(item.hDC, previous);
}

void Command(HWND dialog, int id, int code) {
  TDialogState& state = StateOf(dialog);
  for (int column = 0; column < kResidualColumn; ++column) {
    if (id != kFields[column]) continue;
    if (code != EN_CHANGE || state.Showing || state.Row < 0) return;
    const std::string text = FieldText(GetDlgItem(dialog, id));
    state.Form.SetCell(static_cast<std::size_t>(state.Row), static_cast<TControlColumn>(column),
                       text);
    // Only the edited cell is renewed; a rebuild through ShowRows would lose the table's selection
    // at each keystroke.
    SetCellText(GetDlgItem(dialog, IDC_CP_TABLE), state.Row, column, text);
    ShowFit(dialog);
    return;
  }
  switch (id) {
    case IDC_CP_SYSTEM:
      if (code == CBN_SELCHANGE)
        state.Form.SetMapSystem(
            static_cast<int>(SendDlgItemMessageW(dialog, IDC_CP_SYSTEM, CB_GETCURSEL, 0, 0)));
      return;
    case IDC_CP_ADD:
      state.Form.AddRow();
      ShowRows(dialog);
      ChooseRow(dialog, static_cast<int>(state.Form.Rows().size()) - 1);
      SetFocus(GetDlgItem(dialog, IDC_CP_NAME));
      return;
    case IDC_CP_REMOVE:
      if (state.Row < 0) return;
      state.Form.RemoveRow(static_cast<std::size_t>(state.Row));
      ShowRows(dialog);
      // state.Row still holds the removed index, so the row that moved up is chosen, or the new
      // last one: of three rows, removing row 2 gives min(2, 1) = 1. Removing the only row gives
      // min(0, -1) = -1, no row.
      ChooseRow(dialog, std::min(state.Row, static_cast<int>(state.Form.Rows().size()) - 1));
      return;
    case IDC_CP_SAVE: {
      const TFormMessage message = state.Form.SaveWorldFile();
      state.Messages.ShowMessage(message.Kind, message.Text);
      return;
    }
    case IDOK:
      // An empty refusal means the form accepts its rows; otherwise the dialog stays open with the
      // edits in place.
      if (const std::string refusal = state.Form.Refusal(); !refusal.empty()) {
        state.Messages.ShowMessage(TMessageKind::Error, refusal);
        return;
      }
      EndDialog(dialog, IDOK);
      return;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return;
    default: return;
  }
}

INT_PTR CALLBACK ControlPointsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Must come first, as everything below reaches the form through StateOf.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      TDialogState& state = StateOf(dialog);
      SetWindowTextW(dialog, Wide(kControlPointsDialogTitle).c_str());
      SetDlgItemTextW(dialog, IDC_CP_SAVE, Wide(kSaveWorldFileCaption).c_str());
      for (const TFormChoice& choice : state.Form.MapSystems())
        SendDlgItemMessageW(dialog, IDC_CP_SYSTEM, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(Wide(choice.Caption).c_str()));
      SendDlgItemMessageW(dialog, IDC_CP_SYSTEM, CB_SETCURSEL,
                          static_cast<WPARAM>(state.Form.MapSystemIndex()), 0);
      SendDlgItemMessageW(dialog, IDC_CP_SYSTEM, CB_SETMINVISIBLE, 15, 0);
      MakeColumns(dialog);
      ShowRows(dialog);
      ChooseRow(dialog, state.Form.Rows().empty() ? -1 : 0);
      Centre(dialog);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* const header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != IDC_CP_TABLE || header->code != LVN_ITEMCHANGED) return FALSE;
      const auto* const change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      TDialogState& state = StateOf(dialog);
      // Only a row that becomes selected counts. The notice for the row that loses its selection
      // is ignored, so a click on the empty part of the table leaves the fields on the last row.
      if (!state.Showing && (change->uNewState & LVIS_SELECTED) != 0 &&
          (change->uOldState & LVIS_SELECTED) == 0) {
        state.Row = change->iItem;
        ShowFields(dialog);
      }
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam != IDC_CP_FIT) return FALSE;
      DrawFitLine(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

// `state` may be a local because DialogBoxParamW returns only after the dialog has closed. A
// dialog that cannot be created gives false, like Cancel. Edits reach `form` as they are made, so
// it holds them even when the result is false.
bool RunControlPointsDialog(HWND owner, TControlPointsForm& form, TFormDialogs& messages) {
  TDialogState state{form, messages};
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CONTROL_POINTS), owner,
                         ControlPointsProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

}  // namespace vectrail
