#include "geodesy/proj_library.h"

#include <dlfcn.h>

#include <optional>

namespace vectrail {

namespace {

// The shared object of the PROJ that this build was compiled against, by
// its soname (libproj.so.25 with Debian 12's PROJ 9.1), so that a PROJ of
// another interface is never taken.
constexpr const char* kProjSoname = VECTRAIL_PROJ_SONAME;

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<TProjLibrary> Open() {
  // Never closed: contexts may live until the program ends.
  void* library = dlopen(kProjSoname, RTLD_NOW | RTLD_LOCAL);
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
