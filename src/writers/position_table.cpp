/*
 * Keeps the first id given for each latitude and longitude pair. KeyOf turns the two texts into
 * 39-bit fields and a hash; FindOrAdd takes the part from the hash's top bits and the first slot
 * from its low bits, then probes onward to the key or an empty slot. Grow doubles a part and
 * places its slots anew by hashes computed from the stored key bits, so both paths must hash
 * alike.
 */
#include "writers/position_table.h"

#include <stdexcept>
#include <string>

#include "writers/coordinate_format.h"

namespace vectrail {

namespace {

constexpr int kFieldBits = 39;  // a sign and up to 180 * 10^9 units (< 2^38)
constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;
// Low has room for 25 longitude bits above the latitude; the other 14 go to High, where the 50-bit
// id fills the rest.
constexpr int kLowLongitudeBits = 64 - kFieldBits;
constexpr int kIdShift = kFieldBits - kLowLongitudeBits;  // in High
constexpr std::uint64_t kHighKeyMask = (std::uint64_t{1} << kIdShift) - 1;
constexpr std::size_t kFirstSlots = 16;  // in each part

// "-12.345678901" as the count of units with the sign as its lowest bit.
std::uint64_t FieldOf(std::string_view text) {
  const auto refuse = [text] {
    throw std::invalid_argument("not a coordinate's text: \"" + std::string(text) + "\"");
  };
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.size() < kCoordinateDecimals + 2) refuse();
  const std::size_t point = text.size() - kCoordinateDecimals - 1;
  if (text[point] != '.' || point > 3) refuse();
  std::uint64_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == point) continue;
    if (text[i] < '0' || text[i] > '9') refuse();
    units = units * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  // The sign bit keeps "-0.000000000" (1) apart from "0.000000000" (0); "-12.345678901" gives
  // 24691357803.
  const std::uint64_t field = units << 1 | (negative ? 1 : 0);
  // Three digits before the point can exceed 39 bits, as 999.999999999 does, and would spill out
  // of the field.
  if (field > kFieldMask) refuse();
  return field;
}

// MurmurHash3's 64-bit finalizer (Austin Appleby, public domain): every key
// bit reaches the slot's bits.
std::uint64_t Mix(std::uint64_t bits) {
  bits ^= bits >> 33;
  bits *= 0xFF51AFD7ED558CCDULL;
  bits ^= bits >> 33;
  bits *= 0xC4CEB9FE1A85EC53ULL;
  bits ^= bits >> 33;
  return bits;
}

std::uint64_t HashOf(std::uint64_t low, std::uint64_t highKey) {
  return Mix(low ^ Mix(highKey));
}

}  // namespace

TPositionTable::TPositionTable() {
  for (std::vector<TSlot>& part : parts_) part.resize(kFirstSlots);
}

TPositionTable::TKey TPositionTable::KeyOf(std::string_view latitude,
                                           std::string_view longitude) {
  const std::uint64_t lat = FieldOf(latitude);
  const std::uint64_t lon = FieldOf(longitude);
  TKey key;
  key.Low = lat | lon << kFieldBits;
  key.High = lon >> kLowLongitudeBits;
  key.Hash = HashOf(key.Low, key.High);
  return key;
}

TPositionTable::TFound TPositionTable::FindOrAdd(const TKey& key, std::int64_t id) {
  if (id < 1 || id > kMaxId) throw std::invalid_argument("node id out of the table's range");
  const std::size_t index = PartOf(key);
  std::vector<TSlot>& part = parts_[index];
  const std::size_t mask = part.size() - 1;
  for (std::size_t at = key.Hash & mask;; at = (at + 1) & mask) {
    TSlot& slot = part[at];
    // Ids start at 1, so a used slot's High is nonzero even where its key bits are 0.
    if (slot.High == 0) {
      slot = {key.Low, key.High | static_cast<std::uint64_t>(id) << kIdShift};
      ++size_;
      // The 13th entry in 16 slots triggers growth (52 > 48), so probing always meets an empty
      // slot. `slot` dangles afterwards.
      if (++partSizes_[index] * 4 > part.size() * 3) Grow(part);
      return {id, true};
    }
    if (slot.Low == key.Low && (slot.High & kHighKeyMask) == key.High)
      return {static_cast<std::int64_t>(slot.High >> kIdShift), false};
  }
}

void TPositionTable::Grow(std::vector<TSlot>& part) {
  std::vector<TSlot> old(part.size() * 2);
  old.swap(part);
  const std::size_t mask = part.size() - 1;
  for (const TSlot& slot : old) {
    if (slot.High == 0) continue;
    // The id is masked off because it took no part in the hash.
    std::size_t at = HashOf(slot.Low, slot.High & kHighKeyMask) & mask;
    while (part[at].High != 0) at = (at + 1) & mask;
    part[at] = slot;
  }
}

}  // namespace vectrail
