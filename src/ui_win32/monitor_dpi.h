// The dpi a window is drawn at, and pixels of the 96-dpi layout at it. The
// window is per-monitor aware (vectrail.manifest.in): Windows 10 1607 and
// later tell each monitor's dpi; earlier ones, and Wine, the system's.
#pragma once

#include <windows.h>

namespace vectrail {

// Windows' dpi of 100 %, at which form1.rc's pixel figures hold.
inline constexpr UINT kDefaultDpi = 96;

UINT WindowDpi(HWND window);

// `pixels` at 96 dpi, at `dpi`.
inline int ScaledPixels(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kDefaultDpi));
}

// A dialog's layout at a change of dpi left to its own WM_DPICHANGED
// handler: Windows 10 1703 and later would lay it out again from its
// template, undoing what the window placed and sized itself.
void KeepDialogLayoutOwn(HWND dialog);

}  // namespace vectrail
