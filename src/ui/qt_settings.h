// The form's remembered choices in QSettings, where earlier runs left them.
#pragma once

#include <QSettings>

#include "form/form_view.h"

namespace vectrail {

class TQtSettings : public TFormSettings {
 public:
  // Keeps `settings`, which must outlive this.
  explicit TQtSettings(QSettings& settings) : settings_(settings) {}

  std::optional<std::string> Value(std::string_view key) const override;
  void SetValue(std::string_view key, std::string_view value) override;

 private:
  QSettings& settings_;
};

}  // namespace vectrail
