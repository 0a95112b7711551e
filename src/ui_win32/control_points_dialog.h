// The control-points dialog with Win32 (control_points.rc): a view over
// TControlPointsForm, which it tells every edit and whose fit it shows as
// each field is typed in.
#pragma once

#include <windows.h>

#include "form/control_points_form.h"
#include "form/form_view.h"

namespace vectrail {

// Modal over `owner`; `messages` shows the boxes of "Save as world file"
// and of a refused OK. True when OK closed it.
bool RunControlPointsDialog(HWND owner, TControlPointsForm& form, TFormDialogs& messages);

}  // namespace vectrail
