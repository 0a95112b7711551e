/*
 * Reads control points from three notations into one result type. The two file formats share a
 * line walker that numbers the lines and stops as soon as its visitor returns false, while a pair
 * given by hand is split directly. All three cut text into fields and accept a field only if the
 * whole of it is a finite number. Reading is all or nothing: an error replaces the result gathered
 * so far, so a caller that finds Error set gets no points with it.
 */
#include "conversion/control_points.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace vectrail {

namespace {

// The carriage return is included so that lines ending in "\r\n" read like those ending in "\n".
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes no leading plus, so one is removed first: "+12.5" gives 12.5. It also stops
// quietly at the first foreign character, hence the check of end, which refuses "12m". "inf" and
// "nan" do parse, and only the isfinite test turns them away.
std::optional<double> Number(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The fields of `line` between `separators`, empty ones dropped where
// blanks separate (runs of blanks are one separator).
std::vector<std::string_view> Fields(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Runs one step past the last character so that the final field, which no separator follows, is
  // closed too.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && separators.find(line[i]) == std::string_view::npos) continue;
    const std::string_view field = Trimmed(line.substr(start, i - start));
    // With commas alone an empty field must stay, or the columns after it would shift: "A,,5"
    // gives three fields. With blanks among the separators "1, 2" gives two, the empty one between
    // comma and blank being dropped.
    if (!field.empty() || separators == ",") fields.push_back(field);
    start = i + 1;
  }
  return fields;
}

// Each line of `text` with its number; a UTF-8 byte-order mark dropped.
template <typename TVisit>
void ForEachLine(std::string_view text, TVisit&& visit) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::int32_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Blank lines are visited and counted as well, so that the number in an error matches the one
    // an editor shows. A newline at the very end starts no further line.
    if (!visit(++number, Trimmed(line))) return;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

TControlPointsRead Failure(std::int32_t line, std::string why) {
  TControlPointsRead read;
  read.ErrorLine = line;
  read.Error = std::move(why);
  return read;
}

}  // namespace

TControlPointsRead ParseWorldFile(std::string_view text) {
  TControlPointsRead read;
  ForEachLine(text, [&](std::int32_t number, std::string_view line) {
    if (line.empty()) return true;
    const std::vector<std::string_view> fields = Fields(line, " \t,");
    std::array<double, 4> values{};
    // Turns false at the first field that is no number, which also ends the loop; with other than
    // four fields the loop does not start.
    bool numbers = fields.size() == 4;
    for (std::size_t i = 0; numbers && i < 4; ++i) {
      const std::optional<double> value = Number(fields[i]);
      numbers = value.has_value();
      if (numbers) values[i] = *value;
    }
    if (!numbers) {
      read = Failure(number, "a line holds a drawing point and its map point, x,y X,Y");
      return false;
    }
    // Checked before adding, so it is the third line with valid numbers that fails, while blank
    // lines do not count towards the two.
    if (read.Points.size() == 2) {
      read = Failure(number,
                     "a world file has one or two lines; give more points as a control file");
      return false;
    }
    read.Points.push_back(
        {"line " + std::to_string(number), {values[0], values[1]}, {values[2], values[3]}});
    return true;
  });
  if (read.Error.empty() && read.Points.empty())
    return Failure(1, "it holds no line of a drawing point and its map point, x,y X,Y");
  return read;
}

TControlPointsRead ParseControlCsv(std::string_view text) {
  TControlPointsRead read;
  // The columns of name, x, y, X and Y; -1: none.
  std::array<int, 5> column{-1, -1, -1, -1, -1};
  constexpr std::array<std::string_view, 5> kHeads = {"name", "x", "y", "X", "Y"};
  bool headed = false;
  ForEachLine(text, [&](std::int32_t number, std::string_view line) {
    if (line.empty()) return true;
    const std::vector<std::string_view> fields = Fields(line, ",");
    if (!headed) {
      // Names must match exactly, as only the case tells the drawing's x from the map's X. Columns
      // with other names are passed over, and of two with the same name the later one counts.
      for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t head = 0; head < kHeads.size(); ++head)
          if (fields[i] == kHeads[head]) column[head] = static_cast<int>(i);
      if (column[1] < 0 || column[2] < 0 || column[3] < 0 || column[4] < 0) {
        read = Failure(number, "the first line names the columns: name,x,y,X,Y");
        return false;
      }
      headed = true;
      return true;
    }
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < 4; ++i) {
      // The offset of one skips the name column. A row shorter than the header is reported as
      // lacking a number instead of being read past its end.
      const auto at = static_cast<std::size_t>(column[i + 1]);
      const std::optional<double> value =
          at < fields.size() ? Number(fields[at]) : std::nullopt;
      if (!value) {
        read = Failure(number, "its " + std::string(kHeads[i + 1]) + " is no number");
        return false;
      }
      values[i] = *value;
    }
    if (read.Points.size() == kMaxControlPoints) {
      read =
          Failure(number, "it is one point more than the " + GroupedCount(kMaxControlPoints) +
                              " a control file may hold; give fewer points");
      return false;
    }
    std::string name = "point " + std::to_string(read.Points.size() + 1);
    if (column[0] >= 0 && static_cast<std::size_t>(column[0]) < fields.size() &&
        !fields[static_cast<std::size_t>(column[0])].empty())
      name = std::string(fields[static_cast<std::size_t>(column[0])]);
    read.Points.push_back({std::move(name), {values[0], values[1]}, {values[2], values[3]}});
    return true;
  });
  // An empty text never reaches the visitor, so the missing header has to be reported here.
  if (read.Error.empty() && read.Points.empty())
    return Failure(1, headed ? "it names no point after its header"
                             : "the first line names the columns: name,x,y,X,Y");
  return read;
}

std::string GroupedCount(std::size_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 has six left at index 1
    // and three at index 4, giving 1,234,567. The test of i keeps one from leading 100000.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

TControlPointsRead ParseControlPair(std::string_view text, std::string name) {
  // Only the first "=" splits; a second stays in the map part, where "4=5" fails as a number.
  // Without any, the map part is empty and the pair is refused.
  const std::size_t equals = text.find('=');
  const std::vector<std::string_view> drawing =
      Fields(text.substr(0, equals == std::string_view::npos ? text.size() : equals), ",");
  const std::vector<std::string_view> map = equals == std::string_view::npos
                                                ? std::vector<std::string_view>{}
                                                : Fields(text.substr(equals + 1), ",");
  if (drawing.size() == 2 && map.size() == 2) {
    const std::optional<double> x = Number(drawing[0]), y = Number(drawing[1]);
    const std::optional<double> mapX = Number(map[0]), mapY = Number(map[1]);
    if (x && y && mapX && mapY) {
      TControlPointsRead read;
      read.Points.push_back({std::move(name), {*x, *y}, {*mapX, *mapY}});
      return read;
    }
  }
  return Failure(0, "a control point is x,y=X,Y: the drawing point, then its map point");
}

}  // namespace vectrail
