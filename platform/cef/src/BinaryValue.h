// The bytes behind CefBinaryValue; made and read on the window thread, shared through CefRefPtr; the
// object owns its copy of the bytes.
#pragma once

#include <QByteArray>

#include "include/cef_values.h"

namespace cefqt {

class BinaryValue : public CefBinaryValue {
 public:
  explicit BinaryValue(QByteArray bytes) : bytes_(std::move(bytes)) {}

  bool IsValid() override { return true; }
  size_t GetSize() override { return static_cast<size_t>(bytes_.size()); }
  size_t GetData(void* buffer, size_t buffer_size, size_t data_offset) override;

 private:
  QByteArray bytes_;

  IMPLEMENT_REFCOUNTING(BinaryValue);
};

}  // namespace cefqt
