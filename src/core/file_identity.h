// What a file is, apart from how it is named: "out/a.gpx", "./out/a.gpx"
// and a link to it are one file.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace vectrail {

struct TFileIdentity {
  std::uint64_t Device = 0;  // the device, or on Windows the volume's serial
  std::uint64_t Index = 0;   // the inode, or on Windows the file index

  auto operator<=>(const TFileIdentity&) const = default;
};

// The identity of the file `path` names, or nothing when it does not exist
// or cannot be looked at.
std::optional<TFileIdentity> IdentityOfFile(const std::string& path);

// Whether both paths name one existing file; an output that does not exist
// yet is no input.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace vectrail
