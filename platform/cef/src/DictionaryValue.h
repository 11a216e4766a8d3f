// The dictionary behind CefDictionaryValue; made and read on the window thread, shared through
// CefRefPtr. It owns references to the values set in it.
#pragma once

#include <QJsonObject>
#include <map>
#include <string>

#include "include/cef_values.h"

namespace cefqt {

class Value;

class DictionaryValue : public CefDictionaryValue {
 public:
  static CefRefPtr<DictionaryValue> FromJson(const QJsonObject& object);
  QJsonObject ToJson() const;

  bool IsValid() override { return true; }
  size_t GetSize() override { return values_.size(); }
  bool HasKey(const CefString& key) override;
  cef_value_type_t GetType(const CefString& key) override;
  CefRefPtr<CefValue> GetValue(const CefString& key) override;
  bool GetBool(const CefString& key) override;
  int GetInt(const CefString& key) override;
  double GetDouble(const CefString& key) override;
  CefString GetString(const CefString& key) override;
  CefRefPtr<CefDictionaryValue> GetDictionary(const CefString& key) override;
  bool SetBool(const CefString& key, bool value) override;
  bool SetInt(const CefString& key, int value) override;
  bool SetDouble(const CefString& key, double value) override;
  bool SetString(const CefString& key, const CefString& value) override;
  bool SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value) override;

 private:
  bool Set(const CefString& key, CefRefPtr<CefValue> value);

  std::map<std::string, CefRefPtr<CefValue>> values_;  // by the key in UTF-8

  IMPLEMENT_REFCOUNTING(DictionaryValue);
};

}  // namespace cefqt
