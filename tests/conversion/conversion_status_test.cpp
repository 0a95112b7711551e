#include "conversion/conversion_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vectrail {
namespace {

// What is missing, PROJ or the grid, and where it belongs: Debian's package
// on Linux, the folders that Windows and PROJ search on Windows.
TEST(ConversionStatus, MissingProjOrGrid) {
  const struct {
    TMissingGridFile Missing;
    std::string Status;
  } cases[] = {
#ifdef _WIN32
      {TMissingGridFile("BETA2007.gsb", "proj_9_*.dll"),
       "Cannot shift the datum with BETA2007: it needs PROJ, and PROJ's DLL proj_9_*.dll was "
       "not found; put the folder with PROJ's DLLs (the bin folder of QGIS or OSGeo4W) on "
       "PATH."},
      {TMissingGridFile("BETA2007.gsb"),
       "Cannot shift the datum with BETA2007: the grid file BETA2007.gsb (or PROJ-data's "
       "de_adv_BETA2007.tif) was not found in PROJ's data folder; put it into the folder "
       "that PROJ_DATA names, share\\proj beside PROJ's bin folder, or "
       "%LOCALAPPDATA%\\proj."},
      // Another grid has no second name.
      {TMissingGridFile("other.gsb"),
       "Cannot shift the datum with BETA2007: the grid file other.gsb was not found in "
       "PROJ's data folder; put it into the folder that PROJ_DATA names, share\\proj "
       "beside PROJ's bin folder, or %LOCALAPPDATA%\\proj."},
#else
      // Debian's packages of PROJ 9 and PROJ 8 (packages.debian.org).
      {TMissingGridFile("BETA2007.gsb", "libproj.so.25"),
       "Cannot shift the datum with BETA2007: it needs PROJ, and its library libproj.so.25 "
       "was not found; install the Debian package libproj25."},
      {TMissingGridFile("BETA2007.gsb", "libproj.so.22"),
       "Cannot shift the datum with BETA2007: it needs PROJ, and its library libproj.so.22 "
       "was not found; install the Debian package libproj22."},
      {TMissingGridFile("BETA2007.gsb"),
       "Cannot shift the datum with BETA2007: the grid file BETA2007.gsb is missing; install "
       "the Debian package proj-data."},
#endif
  };
  for (const auto& c : cases)
    EXPECT_EQ(MissingGridFileStatus(TDatumShift::Beta2007, c.Missing), c.Status);
}

TEST(ConversionStatus, ReadyWithFurtherAndUnconvertedKinds) {
  TEntityCounts counts;
  counts[TEntityKind::Polyline] = 3;  // the three are not in the list
  counts[TEntityKind::Arc] = 12;
  counts[TEntityKind::Circle] = 2;
  counts[TEntityKind::Point] = 7;
  TEntityCounts onePoint;
  onePoint[TEntityKind::Point] = 1;
  const std::vector<TEntityTally> none;
  const std::vector<TEntityTally> missed = {{"SPLINE", 45}, {"INSERT", 12}};
  const std::vector<TEntityTally> zeroMissed = {{"SPLINE", 0}, {"INSERT", 1}};
  const struct {
    std::vector<TEntityTally> Converted, NotConverted;
    std::string Status;
  } cases[] = {
      {none, none, "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted."},
      {OtherKindsConverted(TEntityCounts{}), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted."},
      {OtherKindsConverted(counts), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 12 ARCs, 2 CIRCLEs, 7 POINTs."},
      {OtherKindsConverted(onePoint), none,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 1 POINT."},
      {{{"ARC", 12}},
       {{"SPLINE", 45}},
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted, and 12 ARCs; not converted: 45 "
       "SPLINEs."},
      {none, missed,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 45 SPLINEs, 12 "
       "INSERTs."},
      {none, zeroMissed,
       "Ready. 3/4/5 POLYLINEs/LWPOLYLINEs/LINEs converted; not converted: 1 INSERT."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadyStatus(3, 4, 5, c.Converted, c.NotConverted), c.Status);
  EXPECT_EQ(ReadyStatus(0, 0, 0), "Ready. 0/0/0 POLYLINEs/LWPOLYLINEs/LINEs converted.");
}

}  // namespace
}  // namespace vectrail
