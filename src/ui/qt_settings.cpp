#include "ui/qt_settings.h"

namespace vectrail {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// A bool that Qt stored reads as "true" or "false", as the form writes it.
std::optional<std::string> TQtSettings::Value(std::string_view key) const {
  const QString name = FromUtf8(key);
  if (!settings_.contains(name)) return std::nullopt;
  return settings_.value(name).toString().toStdString();
}

void TQtSettings::SetValue(std::string_view key, std::string_view value) {
  settings_.setValue(FromUtf8(key), FromUtf8(value));
}

}  // namespace vectrail
