// Where the search for a drawing's GEODATA object looks, and what it reads
// of the object. The object's placing, end to end against ezdxf and PROJ,
// is tested in tests/cli/drawing_statement_test.cpp.
#include "dxf/geodata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vectrail {
namespace {

using testing::TempDir;

constexpr const char* kEntities =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n";
constexpr const char* kObject =
    "0\nSECTION\n2\nOBJECTS\n0\nGEODATA\n5\n1A\n100\nAcDbGeoData\n90\n3\n70\n1\n10\n1.5\n20\n"
    "-2\n11\n565000\n21\n5933000\n40\n0.001\n12\n0.5\n22\n0.5\n303\n<Dictionary>^J<Alias "
    "id=\"25"
    "\n301\n832\" type=\"CoordinateSystem\"><Namespace>EPSG Code</Namespace></Alias>"
    "</Dictionary>\n0\nENDSEC\n0\nEOF\n";

std::string Header(const char* version) {
  return std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + version + "\n0\nENDSEC\n";
}

std::string Classes(const char* name) {
  return std::string("0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\n") + name +
         "\n2\nAcDbSomething\n0\nENDSEC\n";
}

// The drawing's head tells whether the object may follow: the classes it
// lists, else its version.
TEST(Geodata, SearchedWhereTheHeadAdmitsIt) {
  const struct {
    const char* Name;
    std::string Head;
    bool Found;
  } cases[] = {
      {"no head", "", true},
      {"AutoCAD 2010's version", Header("AC1024"), true},
      {"AutoCAD 2007's version", Header("AC1021"), true},
      {"AutoCAD 2000's version", Header("AC1015"), false},
      {"R12", Header("AC1009"), false},
      {"its class listed", Header("AC1015") + Classes("GEODATA"), true},
      {"other classes listed", Header("AC1027") + Classes("MLEADERSTYLE"), false},
      {"classes without a header", Classes("GEODATA"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TempDir dir;
    const std::string path = dir.Write("plan.dxf", c.Head + kEntities + kObject);
    EXPECT_EQ(FindGeodata(path).has_value(), c.Found);
  }
}

// A drawing with two objects that place it differently is told by both,
// each at the line of its name: objects alike to the first are passed
// over, and one differing is enough. Read in chunks of any size.
TEST(Geodata, FindsTheFirstObjectAndTheFirstThatDiffers) {
  const auto object = [](const char* designX) {
    return std::string("0\nGEODATA\n5\n1A\n90\n3\n70\n1\n10\n") + designX +
           "\n20\n0\n11\n565000\n21\n5933000\n";  // 16 lines
  };
  // OBJECTS from line 1; the names at lines 6, 22, 38 and 54.
  const std::string drawing = "0\nSECTION\n2\nOBJECTS\n" + object("1") + object("1") +
                              object("2") + object("3") + "0\nENDSEC\n0\nEOF\n";
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{7}, std::size_t{300}, drawing.size() + 1}) {
    SCOPED_TRACE(chunk);
    std::size_t at = 0;
    const std::vector<TFoundGeodata> found = FindAllGeodataIn(
        [&](char* buffer, std::size_t size) {
          const std::size_t n = std::min(size, drawing.size() - at);
          drawing.copy(buffer, n, at);
          at += n;
          return n;
        },
        chunk);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Line, 6);
    EXPECT_EQ(found[0].Geodata.DesignX, 1.0);
    EXPECT_EQ(found[1].Line, 38);
    EXPECT_EQ(found[1].Geodata.DesignX, 2.0);
    EXPECT_EQ(found[1].Geodata.ReferenceY, 5933000.0);
  }
}

// Where the head admits no object, the search says so, and an object after
// the entities is found all the same by the lines that follow them, or by a
// search of the whole file.
TEST(Geodata, AnObjectTheHeadGaveNoSignOfIsFoundAfterTheEntities) {
  const TempDir dir;
  const std::string path = dir.Write("plan.dxf", Header("AC1015") + kEntities + kObject);
  const TGeodataSearch skipped = SearchGeodata(path, SystemFileSystem());
  EXPECT_TRUE(skipped.Skipped);
  EXPECT_TRUE(skipped.Found.empty());
  const TGeodataSearch whole = SearchGeodata(path, SystemFileSystem(), true);
  EXPECT_FALSE(whole.Skipped);
  ASSERT_EQ(whole.Found.size(), 1u);
  EXPECT_EQ(whole.Found[0].Line, 32);  // the header 10 lines, the entities 16, then 6

  const std::string objects(kObject);
  const struct {
    std::string Rest;
    bool Follows;
  } cases[] = {
      {objects, true},
      {"  0\r\nGEODATA  \r\n", true},
      {"0\nSECTION\n2\nOBJECTS\n1\nGEODATA\n0\nENDSEC\n0\nEOF\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rest);
    TTextReader rest = TTextReader::FromBytes(c.Rest, "rest");
    EXPECT_EQ(GeodataFollows(rest), c.Follows);
  }
}

TEST(Geodata, ReadsTheObjectsGroups) {
  const TempDir dir;
  const std::optional<TGeodata> geodata =
      FindGeodata(dir.Write("plan.dxf", Header("AC1032") + kEntities + kObject));
  ASSERT_TRUE(geodata);
  EXPECT_EQ(geodata->Version, 3);
  EXPECT_EQ(geodata->CoordinateType, 1);
  EXPECT_EQ(geodata->DesignX, 1.5);
  EXPECT_EQ(geodata->DesignY, -2.0);
  EXPECT_EQ(geodata->ReferenceX, 565000.0);
  EXPECT_EQ(geodata->ReferenceY, 5933000.0);
  EXPECT_EQ(geodata->HorizontalUnitScale, 0.001);
  EXPECT_EQ(geodata->NorthX, 0.5);
  EXPECT_EQ(geodata->NorthY, 0.5);
  // The definition's parts joined, "^J" a line end.
  EXPECT_EQ(geodata->Definition,
            "<Dictionary>\n<Alias id=\"25832\" type=\"CoordinateSystem\"><Namespace>EPSG "
            "Code</Namespace></Alias></Dictionary>");
  EXPECT_EQ(ReadGeodataSystem(geodata->Definition).EpsgCode, 25832);
}

TEST(Geodata, WhatTheDefinitionNames) {
  const struct {
    const char* Definition;
    int EpsgCode;
    bool Geographic;
    const char* Name;
  } cases[] = {
      {"<Dictionary><ProjectedCoordinateSystem id=\"UTM84-32N\"></ProjectedCoordinateSystem>"
       "<Alias id=\"32632\" type=\"CoordinateSystem\"><Namespace>EPSG Code</Namespace></Alias>"
       "</Dictionary>",
       32632, false, "UTM84-32N"},
      // An alias of the datum is no code of the system.
      {"<Dictionary><GeographicCoordinateSystem id=\"LL84\"></GeographicCoordinateSystem>"
       "<Alias id=\"6326\" type=\"Datum\"><Namespace>EPSG Code</Namespace></Alias>"
       "</Dictionary>",
       0, true, "LL84"},
      {"<Dictionary><Alias id=\"abc\" type=\"CoordinateSystem\"><Namespace>EPSG "
       "Code</Namespace></Alias></Dictionary>",
       0, false, ""},
      {"  UTM84-33N\n", 0, false, "UTM84-33N"},  // a bare name
      {"", 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Definition);
    const TGeodataSystem system = ReadGeodataSystem(c.Definition);
    EXPECT_EQ(system.EpsgCode, c.EpsgCode);
    EXPECT_EQ(system.Geographic, c.Geographic);
    EXPECT_EQ(system.Name, c.Name);
  }
}

}  // namespace
}  // namespace vectrail
