// PROJ's functions that the grid shift calls, from the library opened when
// a grid is first needed. Most runs need none, and loading PROJ with the
// libraries it depends on (SQLite, libcurl, libtiff, GnuTLS and theirs) at
// start took some twenty milliseconds of every run.
#pragma once

#include <proj.h>

#include <string>

namespace vectrail {

struct TProjLibrary {
  decltype(&proj_context_create) ContextCreate;
  decltype(&proj_context_destroy) ContextDestroy;
  decltype(&proj_log_level) LogLevel;
  decltype(&proj_create) Create;
  decltype(&proj_clone) Clone;
  decltype(&proj_destroy) Destroy;
  decltype(&proj_trans) Trans;
};

// Opened on the first call, once, from any thread; null when the library
// or one of its functions cannot be found.
const TProjLibrary* ProjLibrary();

// The library's file name as the user looks for it: "libproj.so.25";
// on Windows, where several names are tried, "proj_9_*.dll".
std::string ProjLibraryName();

}  // namespace vectrail
