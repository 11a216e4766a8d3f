/*
 * Copies a caller's bytes into a new shared value and copies slices of them back out.
 */
#include "BinaryValue.h"

#include <algorithm>
#include <cstring>

CefRefPtr<CefBinaryValue> CefBinaryValue::Create(const void* data, size_t data_size) {
  // Null data is accepted with size 0, giving an empty value.
  if (!data && data_size) return nullptr;
  return new cefqt::BinaryValue(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(data_size)));
}

namespace cefqt {

size_t BinaryValue::GetData(void* buffer, size_t buffer_size, size_t data_offset) {
  const size_t size = GetSize();
  // The offset check keeps the unsigned subtraction below from wrapping.
  if (!buffer || data_offset >= size) return 0;
  // With 10 bytes held, offset 8 and room for 5, this gives 2.
  const size_t copied = std::min(buffer_size, size - data_offset);
  std::memcpy(buffer, bytes_.constData() + data_offset, copied);
  return copied;
}

}  // namespace cefqt
