#include "geodesy/proj_library.h"

#include <dlfcn.h>

#include <optional>

#include "geodesy/proj_symbols.h"

namespace vectrail {

namespace {

// The shared object of the PROJ that this build was compiled against, by
// its soname (libproj.so.25 with Debian 12's PROJ 9.1), so that a PROJ of
// another interface is never taken.
constexpr const char* kProjSoname = VECTRAIL_PROJ_SONAME;

std::optional<TProjLibrary> Open() {
  // Never closed: contexts may live until the program ends.
  void* library = dlopen(kProjSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  return BindProjSymbols([library](const char* name) { return dlsym(library, name); });
}

}  // namespace

const TProjLibrary* ProjLibrary() {
  static const std::optional<TProjLibrary> library = Open();
  return library ? &*library : nullptr;
}

std::string ProjLibraryName() { return kProjSoname; }

}  // namespace vectrail
