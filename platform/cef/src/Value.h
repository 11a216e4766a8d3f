// One value behind CefValue; made and read on the window thread, shared through CefRefPtr. A value
// holding a dictionary holds a reference to it.
#pragma once

#include <QJsonValue>
#include <type_traits>
#include <utility>
#include <variant>

#include "include/cef_values.h"

namespace cefqt {

class Value : public CefValue {
 public:
  struct Null {};
  struct List {};  // an array of a JSON document, kept by kind only
  using Held = std::variant<Null, bool, int, double, CefString, CefRefPtr<CefDictionaryValue>, List>;

  // Made in place from what it holds: GCC 12's sanitizer build takes the move of a whole variant
  // for a read of its unset alternatives and warns.
  template <typename T, typename = std::enable_if_t<std::is_constructible_v<Held, T&&>>>
  explicit Value(T&& held) : held_(std::forward<T>(held)) {}

  // The value of a JSON value, dictionaries and all.
  static CefRefPtr<Value> FromJson(const QJsonValue& json);
  // The JSON of a value (a list, which is kept by kind only, as an empty array).
  QJsonValue ToJson() const;

  bool IsValid() override { return true; }
  cef_value_type_t GetType() override;
  bool GetBool() override;
  int GetInt() override;
  double GetDouble() override;
  CefString GetString() override;
  CefRefPtr<CefDictionaryValue> GetDictionary() override;

 private:
  Held held_;

  IMPLEMENT_REFCOUNTING(Value);
};

}  // namespace cefqt
