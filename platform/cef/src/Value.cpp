/*
 * Turns JSON into typed values and back. FromJson picks the one alternative that held_ carries,
 * and the getters read it without failing: a getter of another type gives its empty default.
 * Objects go through DictionaryValue in both directions, while an array loses its elements, so
 * [1,2] comes back as [].
 */
#include "Value.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

#include "DictionaryValue.h"
#include "Utf.h"

namespace cefqt {

namespace {

template <class T>
T HeldOr(const Value::Held& held, T empty) {
  const T* value = std::get_if<T>(&held);
  return value ? *value : empty;
}

// The range is checked before FromJson casts, as casting a double outside int's range is
// undefined. So 3.0 becomes the int 3, while 2.5 and 2147483648 stay doubles; NaN fails the first
// comparison.
bool FitsInt(double number) {
  return std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
         number <= std::numeric_limits<int>::max();
}

}  // namespace

CefRefPtr<Value> Value::FromJson(const QJsonValue& json) {
  switch (json.type()) {
    case QJsonValue::Bool: return new Value(json.toBool());
    case QJsonValue::Double: {
      const double number = json.toDouble();
      return FitsInt(number) ? new Value(static_cast<int>(number)) : new Value(number);
    }
    case QJsonValue::String: return new Value(FromQString(json.toString()));
    case QJsonValue::Object:
      return new Value(CefRefPtr<CefDictionaryValue>(DictionaryValue::FromJson(json.toObject()).get()));
    case QJsonValue::Array: return new Value(List{});
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
  }
  return new Value(Null{});
}

QJsonValue Value::ToJson() const {
  struct ToJsonValue {
    QJsonValue operator()(Null) const { return QJsonValue(QJsonValue::Null); }
    QJsonValue operator()(bool value) const { return value; }
    QJsonValue operator()(int value) const { return value; }
    QJsonValue operator()(double value) const { return value; }
    QJsonValue operator()(const CefString& value) const { return ToQString(value); }
    QJsonValue operator()(const CefRefPtr<CefDictionaryValue>& value) const {
      // A null pointer or a dictionary of another class fails the cast and is written as JSON
      // null.
      auto* dictionary = dynamic_cast<DictionaryValue*>(value.get());
      return dictionary ? QJsonValue(dictionary->ToJson()) : QJsonValue(QJsonValue::Null);
    }
    QJsonValue operator()(List) const { return QJsonArray(); }
  };
  return std::visit(ToJsonValue{}, held_);
}

cef_value_type_t Value::GetType() {
  // Indexed by the variant's position, so the order must match Held: an int is alternative 2 and
  // gives VTYPE_INT.
  static const cef_value_type_t kTypes[] = {VTYPE_NULL,   VTYPE_BOOL,       VTYPE_INT, VTYPE_DOUBLE,
                                            VTYPE_STRING, VTYPE_DICTIONARY, VTYPE_LIST};
  return kTypes[held_.index()];
}

bool Value::GetBool() { return HeldOr(held_, false); }

// A held double is not truncated: 2.5 reads as 0 here.
int Value::GetInt() { return HeldOr(held_, 0); }

// An int reads as a double too, as a JSON number may have been written either way.
double Value::GetDouble() {
  if (const int* whole = std::get_if<int>(&held_)) return *whole;
  return HeldOr(held_, 0.0);
}

CefString Value::GetString() { return HeldOr(held_, CefString()); }

CefRefPtr<CefDictionaryValue> Value::GetDictionary() { return HeldOr(held_, CefRefPtr<CefDictionaryValue>()); }

}  // namespace cefqt
