// Datum shift by an NTv2 grid, evaluated by PROJ.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "geodesy/geographic.h"

namespace vectrail {

// The grid cannot be opened: PROJ's library is not there, or the grid file
// is not where PROJ looks for its data, or is no grid.
class TMissingGridFile : public std::runtime_error {
 public:
  // `missingLibrary`: the file name of PROJ's library when that could not be
  // loaded; empty when PROJ was there and the grid was not.
  explicit TMissingGridFile(std::string fileName, std::string missingLibrary = {})
      : std::runtime_error(missingLibrary.empty() ? "grid file " + fileName + " not found"
                                                  : missingLibrary + " not found"),
        fileName_(std::move(fileName)),
        missingLibrary_(std::move(missingLibrary)) {}

  const std::string& FileName() const noexcept { return fileName_; }
  const std::string& MissingLibrary() const noexcept { return missingLibrary_; }

 private:
  std::string fileName_;
  std::string missingLibrary_;
};

// One grid, opened once. A PROJ context may be used by one thread at a time
// only: each object owns a context and an operation of its own, and a copy
// opens new ones, so that each thread can work on a copy of its own.
class TNtv2GridShift {
 public:
  // Opens `gridFile` from PROJ's data directories (/usr/share/proj, or those
  // of PROJ_DATA), found by PROJ's own search. Raises TMissingGridFile when
  // PROJ cannot be loaded, or cannot open the grid.
  explicit TNtv2GridShift(const std::string& gridFile);
  TNtv2GridShift(const TNtv2GridShift& other);
  TNtv2GridShift(TNtv2GridShift&& other) noexcept;
  TNtv2GridShift& operator=(TNtv2GridShift other) noexcept;
  ~TNtv2GridShift();

  // The point (radians) shifted from the grid's source datum to its target
  // datum; NaN in both values outside the area the grid covers.
  TGeographic Apply(const TGeographic& point);

 private:
  struct TProj;
  std::string gridFile_;
  std::unique_ptr<TProj> proj_;
};

}  // namespace vectrail
