#include <windows.h>

#include <optional>

#include "geodesy/proj_library.h"

namespace vectrail {

namespace {

// PROJ's DLL of the interface this build was compiled against, named as
// PROJ's own Windows build names it: proj_9_1.dll for PROJ 9.1. It is
// looked for where Windows looks for DLLs, the program's folder first.
#define VECTRAIL_PROJ_DLL(major, minor) \
  L"proj_" VECTRAIL_WIDE(major) L"_" VECTRAIL_WIDE(minor) L".dll"
#define VECTRAIL_WIDE(x) VECTRAIL_WIDE_TEXT(x)
#define VECTRAIL_WIDE_TEXT(x) L## #x
constexpr const wchar_t* kProjDll = VECTRAIL_PROJ_DLL(PROJ_VERSION_MAJOR, PROJ_VERSION_MINOR);

template <typename Function>
bool Find(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

std::optional<TProjLibrary> Open() {
  // Never freed: contexts may live until the program ends.
  const HMODULE library = LoadLibraryW(kProjDll);
  if (library == nullptr) return std::nullopt;
  TProjLibrary proj{};
  const bool found =
      Find(library, "proj_context_create", proj.ContextCreate) &&
      Find(library, "proj_context_destroy", proj.ContextDestroy) &&
      Find(library, "proj_log_level", proj.LogLevel) &&
      Find(library, "proj_create", proj.Create) && Find(library, "proj_clone", proj.Clone) &&
      Find(library, "proj_destroy", proj.Destroy) && Find(library, "proj_trans", proj.Trans);
  if (!found) return std::nullopt;
  return proj;
}

}  // namespace

const TProjLibrary* ProjLibrary() {
  static const std::optional<TProjLibrary> library = Open();
  return library ? &*library : nullptr;
}

}  // namespace vectrail
