/*
 * Reports whether PROJ loads by testing the shared table for null.
 */
#include "geodesy/proj_presence.h"

#include "geodesy/proj_library.h"

namespace vectrail {

bool ProjLoads() { return ProjLibrary() != nullptr; }

}  // namespace vectrail
