#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "geodesy/proj_library.h"
#include "geodesy/proj_symbols.h"

namespace vectrail {

namespace {

// The names PROJ 9's DLL carries, tried in turn by bare name, so that
// Windows looks where it looks for any DLL: the program's folder, the system
// folders, then PATH (where QGIS's and OSGeo4W's bin folders are put).
// - proj_9_N.dll, confirmed: PROJ's own CMake names the DLL proj_MAJOR_MINOR
//   on Windows (cmake/ProjVersion.cmake and ProjUtilities.cmake of PROJ
//   9.1.1, Debian's source package); PROJ 9 builds with CMake only, so
//   OSGeo4W's and QGIS's PROJ carry that name unless they rename it.
// - libproj_9_N.dll, confirmed: the same CMake under MinGW, whose shared
//   libraries CMake prefixes with "lib" (CMake's Platform/Windows-GNU).
// - proj_9.dll and proj.dll: probes, not verified here, for builds that name
//   the DLL by major version only or rename it (vcpkg, conda).
// Every 9.x from the headers' minor on has the functions bound here with
// the same C interface (proj.h keeps them across minors); newest first, so
// that a newer PROJ on PATH wins. Up to 9.20: PROJ makes two minor
// releases a year.
constexpr int kNewestMinorTried = 20;

std::optional<TProjLibrary> Bind(HMODULE library) {
  return BindProjSymbols([library](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
  });
}

std::optional<TProjLibrary> Open() {
  std::vector<std::wstring> names;
  const std::wstring major = std::to_wstring(PROJ_VERSION_MAJOR);
  for (int minor = kNewestMinorTried; minor >= PROJ_VERSION_MINOR; --minor) {
    const std::wstring suffix = major + L"_" + std::to_wstring(minor) + L".dll";
    names.push_back(L"proj_" + suffix);
    names.push_back(L"libproj_" + suffix);
  }
  names.push_back(L"proj_" + major + L".dll");
  names.push_back(L"proj.dll");
  // A DLL found whose own DLLs are missing fails here quietly, without
  // the loader's message box.
  DWORD errorMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &errorMode);
  std::optional<TProjLibrary> proj;
  for (const std::wstring& name : names) {
    // Never freed: contexts may live until the program ends.
    const HMODULE library = LoadLibraryW(name.c_str());
    if (library == nullptr) continue;
    proj = Bind(library);
    if (proj) break;
    FreeLibrary(library);
  }
  SetThreadErrorMode(errorMode, nullptr);
  return proj;
}

}  // namespace

const TProjLibrary* ProjLibrary() {
  static const std::optional<TProjLibrary> library = Open();
  return library ? &*library : nullptr;
}

std::string ProjLibraryName() {
  return "proj_" + std::to_string(PROJ_VERSION_MAJOR) + "_*.dll";
}

}  // namespace vectrail
