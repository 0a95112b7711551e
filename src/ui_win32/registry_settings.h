// The form's remembered choices in the registry, under
// HKEY_CURRENT_USER\Software\vectrail\vectrail: a key "group/name" is the
// value "name" of the subkey "group", as Qt's settings lay it out there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/form_view.h"

namespace vectrail {

class TRegistrySettings final : public TFormSettings {
 public:
  std::optional<std::string> Value(std::string_view key) const override;
  void SetValue(std::string_view key, std::string_view value) override;
};

}  // namespace vectrail
