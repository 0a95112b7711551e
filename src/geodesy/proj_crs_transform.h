// A system that PROJ knows by its EPSG code, carried to WGS84 by PROJ.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "geodesy/coordinate.h"

namespace vectrail {

struct TProjLibrary;

// PROJ cannot place the system: its library is not there or, rarely, it
// finds no operation from the system to WGS84.
class TMissingProj : public std::runtime_error {
 public:
  // `missingLibrary`: the file name of PROJ's library when that could not
  // be loaded; empty when PROJ was there and found no operation.
  TMissingProj(std::int32_t epsgCode, std::string missingLibrary)
      : std::runtime_error(missingLibrary.empty()
                               ? "no operation to WGS84 for EPSG:" + std::to_string(epsgCode)
                               : missingLibrary + " not found"),
        epsgCode_(epsgCode),
        missingLibrary_(std::move(missingLibrary)) {}

  std::int32_t EpsgCode() const noexcept { return epsgCode_; }
  const std::string& MissingLibrary() const noexcept { return missingLibrary_; }

 private:
  std::int32_t epsgCode_;
  std::string missingLibrary_;
};

// The operation PROJ chooses from EPSG:N to EPSG:4326, as cs2cs does, with
// the axes in the order east first: the drawing's X is the easting or the
// longitude whatever order the authority gives them. As with the grid
// shift, each object owns a PROJ context of its own and a copy opens a new
// one, so that each thread can work on a copy of its own.
class TProjCrsTransform {
 public:
  // Raises TMissingProj when PROJ cannot be loaded or finds no operation.
  explicit TProjCrsTransform(std::int32_t epsgCode);
  // The same with PROJ's functions from `library`, none when it is null.
  TProjCrsTransform(std::int32_t epsgCode, const TProjLibrary* library);
  TProjCrsTransform(const TProjCrsTransform& other);
  TProjCrsTransform(TProjCrsTransform&& other) noexcept;
  TProjCrsTransform& operator=(TProjCrsTransform other) noexcept;
  ~TProjCrsTransform();

  // `point` in the system's units, east first; the result WGS84 longitude
  // (X) and latitude (Y) in degrees, NaN in both where PROJ gives none.
  TCoordinate Apply(const TCoordinate& point);

 private:
  struct TProj;
  std::int32_t epsgCode_ = 0;
  std::unique_ptr<TProj> proj_;
};

}  // namespace vectrail
