/*
 * Keeps a dictionary as a map from UTF-8 keys to Value objects and converts it to and from JSON.
 * The typed setters wrap their argument in a Value and store it through Set; the typed getters go
 * through GetValue and leave conversion to the Value found, with a neutral result for a missing
 * key.
 */
#include "DictionaryValue.h"

#include "Utf.h"
#include "Value.h"

CefRefPtr<CefDictionaryValue> CefDictionaryValue::Create() { return new cefqt::DictionaryValue(); }

namespace cefqt {

CefRefPtr<DictionaryValue> DictionaryValue::FromJson(const QJsonObject& object) {
  CefRefPtr<DictionaryValue> dictionary = new DictionaryValue();
  for (auto it = object.begin(); it != object.end(); ++it) {
    dictionary->values_[it.key().toStdString()] = Value::FromJson(it.value()).get();
  }
  return dictionary;
}

QJsonObject DictionaryValue::ToJson() const {
  QJsonObject object;
  for (const auto& [key, value] : values_) {
    // The unchecked cast relies on every entry being a Value: FromJson stores only those, and Set
    // is private and is passed nothing else. A new caller of Set must keep to that.
    object.insert(QString::fromStdString(key), static_cast<const Value*>(value.get())->ToJson());
  }
  return object;
}

bool DictionaryValue::HasKey(const CefString& key) { return values_.count(key.ToString()) != 0; }

// Hands out the stored object itself, not a copy. Looking up with find keeps a missing key from
// being added, as operator[] would do.
CefRefPtr<CefValue> DictionaryValue::GetValue(const CefString& key) {
  const auto it = values_.find(key.ToString());
  return it == values_.end() ? nullptr : it->second;
}

cef_value_type_t DictionaryValue::GetType(const CefString& key) {
  CefRefPtr<CefValue> value = GetValue(key);
  return value ? value->GetType() : VTYPE_INVALID;
}

// A missing key reads as false, just like a stored false; HasKey tells the two apart. The number
// getters do the same with 0.
bool DictionaryValue::GetBool(const CefString& key) {
  CefRefPtr<CefValue> value = GetValue(key);
  return value && value->GetBool();
}

int DictionaryValue::GetInt(const CefString& key) {
  CefRefPtr<CefValue> value = GetValue(key);
  return value ? value->GetInt() : 0;
}

double DictionaryValue::GetDouble(const CefString& key) {
  CefRefPtr<CefValue> value = GetValue(key);
  return value ? value->GetDouble() : 0.0;
}

CefString DictionaryValue::GetString(const CefString& key) {
  CefRefPtr<CefValue> value = GetValue(key);
  return value ? value->GetString() : CefString();
}

CefRefPtr<CefDictionaryValue> DictionaryValue::GetDictionary(const CefString& key) {
  CefRefPtr<CefValue> value = GetValue(key);
  return value ? value->GetDictionary() : nullptr;
}

// A key set twice keeps only the later value, whatever the type of the earlier one.
bool DictionaryValue::Set(const CefString& key, CefRefPtr<CefValue> value) {
  values_[key.ToString()] = value;
  return true;
}

bool DictionaryValue::SetBool(const CefString& key, bool value) { return Set(key, new Value(value)); }

bool DictionaryValue::SetInt(const CefString& key, int value) { return Set(key, new Value(value)); }

bool DictionaryValue::SetDouble(const CefString& key, double value) { return Set(key, new Value(value)); }

bool DictionaryValue::SetString(const CefString& key, const CefString& value) { return Set(key, new Value(value)); }

// Only dictionaries of this layer can be held; every dictionary the program has comes from Create.
bool DictionaryValue::SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value) {
  // Null fails the cast too, and a refused call leaves any earlier value under the key in place.
  if (!dynamic_cast<DictionaryValue*>(value.get())) return false;
  return Set(key, new Value(value));
}

}  // namespace cefqt
