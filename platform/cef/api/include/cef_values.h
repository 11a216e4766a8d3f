// Values handed to and from the engine (DevTools parameters and results, JSON), shared through
// CefRefPtr; made and read on the window thread. A dictionary owns the values set in it; a value
// read from a dictionary or a parsed document is the one held there, not a copy.
#ifndef CEF_INCLUDE_CEF_VALUES_H_
#define CEF_INCLUDE_CEF_VALUES_H_

#include <cstddef>

#include "include/cef_base.h"

class CefBinaryValue;
class CefDictionaryValue;

// A list of values handed between processes. The engine creates none, so it carries no members.
class CefListValue : public virtual CefBase {};

// Bytes, copied in when made.
class CefBinaryValue : public virtual CefBase {
 public:
  static CefRefPtr<CefBinaryValue> Create(const void* data, size_t data_size);
  virtual bool IsValid() = 0;
  virtual size_t GetSize() = 0;
  // Copies up to buffer_size bytes from data_offset on; how many were copied.
  virtual size_t GetData(void* buffer, size_t buffer_size, size_t data_offset) = 0;
};

// Any one value: null, a boolean, a number, a string, a dictionary or a list. Asked for another
// kind than it holds it answers that kind's empty value (false, 0, "", null).
class CefValue : public virtual CefBase {
 public:
  virtual bool IsValid() = 0;
  virtual cef_value_type_t GetType() = 0;
  virtual bool GetBool() = 0;
  virtual int GetInt() = 0;
  virtual double GetDouble() = 0;
  virtual CefString GetString() = 0;
  virtual CefRefPtr<CefDictionaryValue> GetDictionary() = 0;
};

// Values by string key. A key that is missing, or holds another kind, reads as that kind's empty
// value; setting a key replaces what it held.
class CefDictionaryValue : public virtual CefBase {
 public:
  static CefRefPtr<CefDictionaryValue> Create();
  virtual bool IsValid() = 0;
  virtual size_t GetSize() = 0;
  virtual bool HasKey(const CefString& key) = 0;
  virtual cef_value_type_t GetType(const CefString& key) = 0;
  virtual CefRefPtr<CefValue> GetValue(const CefString& key) = 0;
  virtual bool GetBool(const CefString& key) = 0;
  virtual int GetInt(const CefString& key) = 0;
  virtual double GetDouble(const CefString& key) = 0;
  virtual CefString GetString(const CefString& key) = 0;
  virtual CefRefPtr<CefDictionaryValue> GetDictionary(const CefString& key) = 0;
  virtual bool SetBool(const CefString& key, bool value) = 0;
  virtual bool SetInt(const CefString& key, int value) = 0;
  virtual bool SetDouble(const CefString& key, double value) = 0;
  virtual bool SetString(const CefString& key, const CefString& value) = 0;
  // The dictionary is held, not copied.
  virtual bool SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value) = 0;
};

#endif  // CEF_INCLUDE_CEF_VALUES_H_
