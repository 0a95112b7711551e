// Whether PROJ can be loaded, for the front ends: they call none of PROJ's
// functions and do not see its header (proj_library.h).
#pragma once

#include <string>

namespace vectrail {

// Loads PROJ on the first call, as the first grid would (proj_library.h);
// false where the library or one of its functions cannot be found.
bool ProjLoads();

// The library's file name as the user looks for it (proj_library.h).
std::string ProjLibraryName();

}  // namespace vectrail
