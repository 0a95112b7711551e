// PROJ's functions bound by name, whichever way the platform finds a
// symbol in a loaded library.
#pragma once

#include <optional>
#include <type_traits>

#include "geodesy/proj_library.h"

namespace vectrail {

// `lookup(name)` gives the symbol's address or null. Nothing when one of
// the functions is missing.
template <typename Lookup>
std::optional<TProjLibrary> BindProjSymbols(Lookup lookup) {
  TProjLibrary proj{};
  auto find = [&lookup](const char* name, auto& function) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(lookup(name));
    return function != nullptr;
  };
  const bool found = find("proj_context_create", proj.ContextCreate) &&
                     find("proj_context_destroy", proj.ContextDestroy) &&
                     find("proj_log_level", proj.LogLevel) &&
                     find("proj_create", proj.Create) && find("proj_clone", proj.Clone) &&
                     find("proj_destroy", proj.Destroy) && find("proj_trans", proj.Trans);
  if (!found) return std::nullopt;
  return proj;
}

}  // namespace vectrail
