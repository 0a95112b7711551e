#include "writers/position_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vectrail {
namespace {

// Texts that differ anywhere are different positions, whatever their
// numbers; the same texts find the id they were added with.
TEST(PositionTable, SameTextSameId) {
  TPositionTable table;
  const struct {
    const char* Latitude;
    const char* Longitude;
    std::int64_t Id;  // found, or added with it
    bool Added;
  } steps[] = {
      {"50.000000000", "10.000000000", 1, true},
      {"10.000000000", "50.000000000", 2, true},  // latitude and longitude swapped
      {"50.000000000", "10.000000000", 1, false},
      {"0.000000000", "0.000000000", 4, true},
      {"-0.000000000", "0.000000000", 5, true},
      {"0.000000000", "-0.000000000", 6, true},
      {"-0.000000000", "-0.000000000", 7, true},
      {"-90.000000000", "-180.000000000", 8, true},
      {"90.000000000", "180.000000000", 9, true},
      {"180.000000000", "-180.000000000", 10, true},
      {"-0.000000001", "179.999999999", 11, true},
      {"0.000000000", "-0.000000000", 6, false},
      {"-90.000000000", "-180.000000000", 8, false},
      {"90.000000000", "180.000000000", 9, false},
      {"-0.000000001", "179.999999999", 11, false},
  };
  for (const auto& step : steps) {
    const TPositionTable::TFound found =
        table.FindOrAdd(step.Latitude, step.Longitude, step.Id);
    EXPECT_EQ(found.Id, step.Id) << step.Latitude << " " << step.Longitude;
    EXPECT_EQ(found.Added, step.Added) << step.Latitude << " " << step.Longitude;
  }
  EXPECT_EQ(table.Size(), 10u);
}

// A million positions, a grid of a thousand by a thousand, make the table
// grow many times; each keeps its id, the largest the table holds too.
TEST(PositionTable, KeepsEveryIdAsItGrows) {
  TPositionTable table;
  const auto text = [](int degrees, int units) {
    std::string digits = std::to_string(units);
    return std::to_string(degrees) + "." + std::string(9 - digits.size(), '0') + digits;
  };
  const auto idOf = [](int i, int j) { return TPositionTable::kMaxId - 1000 * i - j; };
  for (int i = 0; i < 1000; ++i)
    for (int j = 0; j < 1000; ++j)
      ASSERT_TRUE(table.FindOrAdd(text(52, i), text(13, j * 7), idOf(i, j)).Added);
  EXPECT_EQ(table.Size(), 1'000'000u);
  for (int i = 0; i < 1000; ++i)
    for (int j = 0; j < 1000; ++j)
      ASSERT_EQ(table.FindOrAdd(text(52, i), text(13, j * 7), 1).Id, idOf(i, j))
          << i << " " << j;
}

TEST(PositionTable, RefusesWhatIsNoCoordinateText) {
  const struct {
    const char* Latitude;
    const char* Longitude;
  } cases[] = {
      {"", "10.000000000"},
      {"50.00000000", "10.000000000"},
      {"50.000000000", "10.0000000000"},
      {"5O.000000000", "10.000000000"},
      {"50,000000000", "10.000000000"},
      {"1000.000000000", "10.000000000"},
      {"50.000000000", "-"},
      {"50.000000000", "+10.000000000"},
      {"550.000000000", "10.000000000"},  // beyond 2^38 units
  };
  for (const auto& c : cases) {
    TPositionTable table;
    EXPECT_THROW(table.FindOrAdd(c.Latitude, c.Longitude, 1), std::invalid_argument)
        << c.Latitude << " " << c.Longitude;
  }
  TPositionTable table;
  EXPECT_THROW(table.FindOrAdd("50.000000000", "10.000000000", 0), std::invalid_argument);
  EXPECT_THROW(table.FindOrAdd("50.000000000", "10.000000000", TPositionTable::kMaxId + 1),
               std::invalid_argument);
}

}  // namespace
}  // namespace vectrail
