// One engine, a folder of pages and a local server for them, shared by every
// test of an executable; main thread only. GoogleTest owns the environment,
// and the environment owns the folder (removed after CefShutdown) and the
// server.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestHttpServer.h"
#include "include/cef_app.h"

class PageServerEnvironment : public ::testing::Environment {
 public:
  using Pages = std::vector<std::pair<std::string, std::string>>;  // file name, content
  // Adjusts the engine's settings; may place the engine's own files under `folder`.
  using Configure = std::function<void(CefSettings& settings, const std::string& folder)>;

  explicit PageServerEnvironment(Pages pages, Configure configure = {});

  void SetUp() override;
  void TearDown() override;

  // The server and folder of the environment that is set up.
  static TestHttpServer& Server();
  static const std::string& Folder();

 private:
  static inline PageServerEnvironment* current_ = nullptr;

  Pages pages_;
  Configure configure_;
  std::string folder_;
  std::unique_ptr<TestHttpServer> server_;
};
