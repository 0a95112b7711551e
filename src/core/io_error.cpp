/*
 * Joins path and reason into one message and keeps both parts readable.
 */
#include "core/io_error.h"

#include <cstring>

namespace vectrail {

// The base is initialised first, so the message is complete before the moves empty the parameters.
TIoError::TIoError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

TIoError TIoError::FromErrno(const std::string& path, int errorNumber) {
  return TIoError(path, errorNumber != 0 ? std::strerror(errorNumber) : "input/output error");
}

}  // namespace vectrail
