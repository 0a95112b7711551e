// The node of each position an OSM file has written: its latitude and
// longitude text, as AppendCoordinate writes them, to the node's id. Held
// compactly, since the table grows with every distinct position of the
// drawing: the two texts become their signs and counts of units of the
// ninth decimal (fixed point, so the text follows from them and no two
// texts share them), packed with the id into 16 bytes, in open addressing
// tables at most three quarters full. The hash's top bits choose one of
// kParts tables, which grow apart: a growth holds the old and the new slots
// of one part only, not of all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vectrail {

class TPositionTable {
 public:
  // The largest id the table holds.
  static constexpr std::int64_t kMaxId = (std::int64_t{1} << 50) - 1;
  static constexpr int kPartBits = 8;
  static constexpr std::size_t kParts = std::size_t{1} << kPartBits;

  struct TFound {
    std::int64_t Id;
    bool Added;  // the position was new and now has `id`
  };

  // A position's texts packed, and its hash.
  struct TKey {
    std::uint64_t Low = 0;
    std::uint64_t High = 0;  // the id's bits 0
    std::uint64_t Hash = 0;
  };

  TPositionTable();

  // Raises std::invalid_argument for a text that AppendCoordinate does not
  // write for a position within 180 degrees.
  static TKey KeyOf(std::string_view latitude, std::string_view longitude);

  // The id of the position written as `latitude` and `longitude`; a new
  // position is added with `id` (1 to kMaxId). Raises std::invalid_argument
  // for an id beyond them, and for texts as KeyOf.
  TFound FindOrAdd(std::string_view latitude, std::string_view longitude, std::int64_t id) {
    return FindOrAdd(KeyOf(latitude, longitude), id);
  }
  TFound FindOrAdd(const TKey& key, std::int64_t id);

  // Asks for the memory where `key` is looked up, ahead of FindOrAdd: the
  // table is far larger than the caches.
  void Prefetch(const TKey& key) const noexcept {
    const std::vector<TSlot>& part = parts_[PartOf(key)];
    __builtin_prefetch(&part[key.Hash & (part.size() - 1)]);
  }

  std::size_t Size() const noexcept { return size_; }

 private:
  // Key bits low: latitude (39), longitude (39); the id (50) above them. An
  // id of 0 marks an empty slot.
  struct TSlot {
    std::uint64_t Low = 0;
    std::uint64_t High = 0;
  };

  static std::size_t PartOf(const TKey& key) noexcept {
    return static_cast<std::size_t>(key.Hash >> (64 - kPartBits));
  }
  static void Grow(std::vector<TSlot>& part);

  std::array<std::vector<TSlot>, kParts> parts_;  // each a power of two of slots
  std::array<std::size_t, kParts> partSizes_{};
  std::size_t size_ = 0;
};

}  // namespace vectrail
