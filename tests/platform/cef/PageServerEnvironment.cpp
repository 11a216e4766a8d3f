// One engine, a folder of pages and a server for them; main thread only.
#include "PageServerEnvironment.h"

#include <filesystem>

#include "EngineTestHarness.h"

PageServerEnvironment::PageServerEnvironment(Pages pages, Configure configure)
    : pages_(std::move(pages)), configure_(std::move(configure)) {}

void PageServerEnvironment::SetUp() {
  current_ = this;
  folder_ = cefharness::MakeTempFolder();
  ASSERT_FALSE(folder_.empty());
  for (const auto& [name, content] : pages_) cefharness::WriteFile(folder_ + "/" + name, content);
  ASSERT_TRUE(cefharness::StartEngine([this](CefSettings& settings) {
    if (configure_) configure_(settings, folder_);
  }));
  server_ = std::make_unique<TestHttpServer>(QString::fromStdString(folder_));
  ASSERT_TRUE(server_->Start());
}

// The engine's helpers may still be removing their own files in the folder.
void PageServerEnvironment::TearDown() {
  CefShutdown();
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  current_ = nullptr;
}

TestHttpServer& PageServerEnvironment::Server() { return *current_->server_; }

const std::string& PageServerEnvironment::Folder() { return current_->folder_; }
