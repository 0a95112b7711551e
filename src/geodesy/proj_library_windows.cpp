#include <windows.h>

#include <optional>

#include "geodesy/proj_library.h"
#include "geodesy/proj_symbols.h"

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

std::optional<TProjLibrary> Open() {
  // Never freed: contexts may live until the program ends.
  const HMODULE library = LoadLibraryW(kProjDll);
  if (library == nullptr) return std::nullopt;
  return BindProjSymbols([library](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
  });
}

}  // namespace

const TProjLibrary* ProjLibrary() {
  static const std::optional<TProjLibrary> library = Open();
  return library ? &*library : nullptr;
}

}  // namespace vectrail
