// The output files that the drawings of one command line have written so
// far, so that a later drawing whose output has the same name does not
// silently replace an earlier one's.
#pragma once

#include <map>
#include <string>

#include "core/file_identity.h"

namespace vectrail {

class TWrittenOutputs {
 public:
  // Notes that `drawing` has written the file `outputFileName`.
  void Record(const std::string& outputFileName, const std::string& drawing);

  // The drawing that wrote the file `outputFileName` names, or nullptr. Files
  // are told apart by what they are, not by how they are named: "out/a.gpx",
  // "./out/a.gpx" and a link to it are one file.
  const std::string* WriterOf(const std::string& outputFileName) const;

 private:
  std::map<TFileIdentity, std::string> writers_;
};

}  // namespace vectrail
