// The arguments a helper process hands to the engine's main: its own, with the switches the
// application appends for its process type, before any "--".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelperProcess.h"
#include "include/cef_app.h"

namespace {

using Arguments = std::vector<std::string>;

// Appends --heard=<type> and records the type it was told.
class TypeEchoApp : public CefApp {
 public:
  // One entry is added per call, so the length of heard also tells how often the application was
  // asked.
  void OnBeforeCommandLineProcessing(const CefString& process_type, CefRefPtr<CefCommandLine> command_line) override {
    heard.push_back(process_type.ToString());
    command_line->AppendSwitchWithValue("heard", process_type);
  }

  std::vector<std::string> heard;
  IMPLEMENT_REFCOUNTING(TypeEchoApp);
};

// Both lists start with the program's path. The comparison with engine is exact, so it fixes the
// position of the added switch as well as its presence.
struct EngineArgumentsCase {
  const char* name;
  Arguments started;
  Arguments engine;
};

class HelperEngineArguments : public ::testing::TestWithParam<EngineArgumentsCase> {};

TEST_P(HelperEngineArguments, CarryTheApplicationsSwitchesForItsType) {
  const EngineArgumentsCase& c = GetParam();
  // The test keeps its own reference, so heard can still be read after EngineArguments returns.
  CefRefPtr<TypeEchoApp> app(new TypeEchoApp);
  EXPECT_EQ(cefqt::HelperProcess(c.started).EngineArguments(app), c.engine);
  // Exactly one call is expected, and the assertion stops the test before heard[0] is read from an
  // empty list.
  ASSERT_EQ(app->heard.size(), 1u);
  EXPECT_EQ(app->heard[0], cefqt::HelperProcess(c.started).ProcessType());
}

// The first case has no "--", so the new switch goes last, at index 3. In the second, "--" stands
// at index 2; the switch takes that place and "--" moves to index 3. Added at the very end it
// would follow "--" and count as a plain argument, not a switch.
INSTANTIATE_TEST_SUITE_P(
    Helpers, HelperEngineArguments,
    ::testing::Values(EngineArgumentsCase{"Zygote",
                                          {"/opt/tessvane", "--type=zygote", "--lang=fr"},
                                          {"/opt/tessvane", "--type=zygote", "--lang=fr", "--heard=zygote"}},
                      EngineArgumentsCase{
                          "BeforeTheEndOfSwitches",
                          {"/opt/tessvane", "--type=renderer", "--", "--not-a-switch"},
                          {"/opt/tessvane", "--type=renderer", "--heard=renderer", "--", "--not-a-switch"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no application there is nobody to add switches, so the list must come back equal, in
// content and order.
TEST(HelperEngineArgumentsWithoutApplication, AreItsOwn) {
  const Arguments started{"/opt/tessvane", "--type=utility", "--utility-sub-type=audio"};
  EXPECT_EQ(cefqt::HelperProcess(started).EngineArguments(nullptr), started);
}

}  // namespace
