// The one error type of the core and the result wrapper every fallible operation returns.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tarvoxel {

enum class CoreErrorKind { EdifactSyntax, Xml, Json, Unsupported, ResourceLimit, InvalidInput };

struct CoreError {
  CoreErrorKind kind;
  std::string detail;
};

// The display prefix of the kind followed by the detail, unchanged.
std::string core_error_message(const CoreError& error);

// Either a value or a CoreError. Kept minimal: the core only ever needs these few calls.
template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}                 // NOLINT(google-explicit-constructor)
  Result(CoreError error) : v_(std::move(error)) {}         // NOLINT(google-explicit-constructor)

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const CoreError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, CoreError> v_;
};

}  // namespace tarvoxel
