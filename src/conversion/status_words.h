// The few words in which the statuses differ between the front ends: how
// the user chooses a system, by an option (`-s UTM32`) or in the window
// ("UTM zone 32 under System of the drawing"). The rest of each status is
// written once (conversion_status.h).
#pragma once

#include <span>
#include <string>

#include "geodesy/system_table.h"

namespace vectrail {

class TStatusWords {
 public:
  virtual ~TStatusWords() = default;

  // After "it looks like ...: ", how to choose one of `systems`.
  virtual std::string Choose(std::span<const TListedSystem> systems) const = 0;

  // After "choose UTM zone 32 or 33", where those are chosen.
  virtual std::string WhereToChoose(std::span<const TListedSystem> systems) const = 0;

  // After "choose the system ", where any system is chosen: "with -s".
  virtual std::string WhereToChooseAny() const = 0;

  // The system as it is chosen: "-s WGSGeo", "WGS84 degrees".
  virtual std::string Chosen(const TListedSystem& system) const = 0;
};

}  // namespace vectrail
