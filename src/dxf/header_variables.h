// The header variables that tell how a drawing's texts are encoded, noted
// while the HEADER section is passed over.
#pragma once

#include <string>

#include "dxf/group_reader.h"

namespace vectrail {

class THeaderVariables {
 public:
  // Looks at one group of the HEADER section: a group 9 names a variable,
  // the group after it with the variable's code holds its value.
  void Observe(const TItem& group);

  const std::string& AcadVersion() const noexcept { return acadVersion_; }
  const std::string& CodePage() const noexcept { return codePage_; }

 private:
  enum class TVariable { None, AcadVersion, CodePage };

  TVariable pending_ = TVariable::None;  // the variable whose value is due
  std::string acadVersion_;              // $ACADVER, e.g. "AC1015"
  std::string codePage_;                 // $DWGCODEPAGE, e.g. "ANSI_1252"
};

}  // namespace vectrail
