/*
 * Picks two variables out of a stream of groups with a one-step memory: a name group sets which
 * value is due, and a later group with the fitting code delivers it. Groups must therefore arrive
 * in file order.
 */
#include "dxf/header_variables.h"

#include <string_view>

namespace vectrail {

namespace {

constexpr std::int32_t kVariableNameCode = 9;
constexpr std::string_view kAcadVersionName = "$ACADVER";
constexpr std::int32_t kAcadVersionCode = 1;
constexpr std::string_view kCodePageName = "$DWGCODEPAGE";
constexpr std::int32_t kCodePageCode = 3;

}  // namespace

void THeaderVariables::Observe(const TItem& group) {
  if (group.Code == kVariableNameCode) {
    // An unknown name resets the wait, so a following group 1 or 3 of another variable is not
    // mistaken for the value.
    pending_ = group.Value == kAcadVersionName ? TVariable::AcadVersion
               : group.Value == kCodePageName  ? TVariable::CodePage
                                               : TVariable::None;
  } else if (pending_ == TVariable::AcadVersion && group.Code == kAcadVersionCode) {
    acadVersion_ = group.Value;
    pending_ = TVariable::None;
  } else if (pending_ == TVariable::CodePage && group.Code == kCodePageCode) {
    codePage_ = group.Value;
    pending_ = TVariable::None;
  }
}

}  // namespace vectrail
