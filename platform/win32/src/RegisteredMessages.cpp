/*
 * Gives each new name the next number from kFirst up and keeps both directions: a map from name to
 * number, and a vector indexed by number minus kFirst. Both grow together under one mutex and
 * nothing is removed, so a number keeps its name.
 */
#include "RegisteredMessages.h"

#include <map>
#include <mutex>
#include <vector>

namespace win32 {
namespace {

struct Table {
  std::mutex mutex;
  std::map<std::wstring, UINT> numbers;
  std::vector<std::wstring> names;  // by number - kFirst
};

Table& Messages() {
  static Table table;
  return table;
}

}  // namespace

UINT RegisteredMessages::Register(const std::wstring& name) {
  Table& table = Messages();
  std::lock_guard lock(table.mutex);
  if (const auto it = table.numbers.find(name); it != table.numbers.end()) return it->second;
  // The size is also the next offset: at kLast - kFirst the number kLast is still given, and after
  // that 0.
  if (table.names.size() > kLast - kFirst) return 0;
  const UINT number = kFirst + static_cast<UINT>(table.names.size());
  table.names.push_back(name);
  table.numbers.emplace(name, number);
  return number;
}

std::optional<std::wstring> RegisteredMessages::NameOf(UINT message) {
  Table& table = Messages();
  std::lock_guard lock(table.mutex);
  if (message < kFirst || message - kFirst >= table.names.size()) return std::nullopt;
  return table.names[message - kFirst];
}

std::optional<UINT> RegisteredMessages::Find(const std::wstring& name) {
  Table& table = Messages();
  std::lock_guard lock(table.mutex);
  const auto it = table.numbers.find(name);
  if (it == table.numbers.end()) return std::nullopt;
  return it->second;
}

}  // namespace win32
