// PROJ's objects owned, each released through the library that made it,
// and the context every caller here works in.
#pragma once

#include <memory>

#include "geodesy/proj_library.h"

namespace vectrail {

struct TProjContextDeleter {
  void operator()(PJ_CONTEXT* context) const { ProjLibrary()->ContextDestroy(context); }
};
struct TProjObjectDeleter {
  void operator()(PJ* object) const { ProjLibrary()->Destroy(object); }
};
struct TProjListDeleter {
  void operator()(PJ_OBJ_LIST* list) const { ProjLibrary()->ListDestroy(list); }
};

using TProjContext = std::unique_ptr<PJ_CONTEXT, TProjContextDeleter>;
using TProjObject = std::unique_ptr<PJ, TProjObjectDeleter>;
using TProjList = std::unique_ptr<PJ_OBJ_LIST, TProjListDeleter>;

// A fresh context that keeps quiet: failures reach the caller as results,
// not as PROJ's lines on standard error. Null without PROJ.
inline TProjContext QuietProjContext() {
  const TProjLibrary* proj = ProjLibrary();
  if (proj == nullptr) return nullptr;
  TProjContext context(proj->ContextCreate());
  if (context) proj->LogLevel(context.get(), PJ_LOG_NONE);
  return context;
}

}  // namespace vectrail
