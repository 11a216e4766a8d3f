// The value types of the engine API without an engine: strings, reference
// counting, settings structs and command lines.
#include <gtest/gtest.h>

#include "include/cef_base.h"
#include "include/cef_command_line.h"
#include "include/cef_parser.h"
#include "include/cef_values.h"

#include <cstring>

namespace {

// One text in both encodings. The test reads `utf8` and `wide` as two spellings of the same
// characters, so a new row must give both in full.
struct TextCase {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

class CefStringTextTest : public ::testing::TestWithParam<TextCase> {};

// Each text goes in through the string constructors and through the bare-pointer ones. The pointer
// forms stop at the first null character, so a row with an embedded null would fail them even if
// the conversion were right.
TEST_P(CefStringTextTest, ConvertsBothWays) {
  const TextCase& c = GetParam();
  EXPECT_EQ(CefString(c.utf8).ToWString(), c.wide);
  EXPECT_EQ(CefString(c.utf8.c_str()).ToWString(), c.wide);
  EXPECT_EQ(CefString(c.wide).ToString(), c.utf8);
  EXPECT_EQ(std::wstring(CefString(c.wide.c_str()).c_str()), c.wide);
  // Length counts wide characters, not UTF-8 bytes: the "Cjk" row has six bytes but a length of 2.
  EXPECT_EQ(CefString(c.wide).length(), c.wide.size());
  // The two sides are built from different encodings, so equality has to depend on the text and
  // not on how it was supplied.
  EXPECT_EQ(CefString(c.utf8) == CefString(c.wide), true);
  EXPECT_EQ(CefString(c.wide).empty(), c.wide.empty());
}

// The lambda turns each row's `name` into the test's suffix. GoogleTest needs these unique and
// made of letters, digits or underscores, so a name with a blank or a repeated one is refused.
INSTANTIATE_TEST_SUITE_P(Texts, CefStringTextTest,
                         ::testing::Values(TextCase{"Empty", "", L""},
                                           TextCase{"Ascii", "login?client=2", L"login?client=2"},
                                           TextCase{"Cjk", "\xE7\x99\xBB\xE5\xBD\x95", L"\u767B\u5F55"},
                                           TextCase{"Astral", "\xF0\x9F\x8E\xAE", L"\U0001F3AE"},
                                           // A leading mark is a character of the text, as it is
                                           // to the system's own conversions.
                                           TextCase{"LeadingByteOrderMark", "\xEF\xBB\xBFzoom", L"\uFEFFzoom"},
                                           TextCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", L"\uFEFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings live on the heap so that they can be destroyed before their copy is read. A copy
// that shared the string buffers would then be reading freed memory.
TEST(CefStringTest, WritesThroughToAStructMemberAndSettingsCopyDeeply) {
  auto* settings = new CefSettings;
  // The constructor fills in `size` with the size of the C struct, not of the C++ wrapper.
  EXPECT_EQ(settings->size, sizeof(cef_settings_t));
  EXPECT_EQ(settings->cache_path.length, 0u);
  // `CefString` built from a member's address wraps that member instead of copying it, so
  // assigning to this temporary changes the settings themselves.
  CefString(&settings->cache_path) = L"/tmp/cache";
  CefString(&settings->locale) = "zh-CN";
  EXPECT_EQ(CefString(&settings->cache_path).ToWString(), L"/tmp/cache");
  const CefSettings copy(*settings);
  delete settings;
  EXPECT_EQ(CefString(&copy.cache_path).ToString(), "/tmp/cache");
  EXPECT_EQ(CefString(&copy.locale).ToString(), "zh-CN");
  // Assignment has to copy as deeply as construction does: with a shared buffer, writing "en-US"
  // here would also change `copy.locale`.
  CefSettings assigned;
  assigned = copy;
  CefString(&assigned.locale) = "en-US";
  EXPECT_EQ(CefString(&copy.locale).ToString(), "zh-CN");
}

// The handle names no real window; it is only stored and compared. The rect's edges become a size:
// 110 - 10 gives a width of 100, and 70 - 20 a height of 50.
TEST(CefWindowInfoTest, SetAsChildPlacesAVisibleChildAtTheRect) {
  CefWindowInfo info;
  info.SetAsChild(reinterpret_cast<HWND>(0x1234), RECT{10, 20, 110, 70});
  EXPECT_EQ(info.parent_window, reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(info.x, 10);
  EXPECT_EQ(info.y, 20);
  EXPECT_EQ(info.width, 100);
  EXPECT_EQ(info.height, 50);
  EXPECT_TRUE(info.style & WS_CHILD);
  EXPECT_TRUE(info.style & WS_VISIBLE);
}

// Reports its own destruction through an int that belongs to the test, since the object cannot be
// asked once it is gone. That int must outlive every reference.
class Counted : public virtual CefBase {
 public:
  explicit Counted(int* deleted) : deleted_(deleted) {}
  ~Counted() override { ++*deleted_; }

 private:
  int* deleted_;

  // Supplies the counting methods `CefRefPtr` calls, and deletes the object when the count reaches
  // zero.
  IMPLEMENT_REFCOUNTING(Counted);
};

// The count goes 1, then 2 with `copy`, stays 2 through the move, and is back to 1 when the block
// ends. `base` raises it to 2, clearing `first` leaves 1, and clearing `base` deletes the object.
TEST(CefRefPtrTest, TheLastReferenceDeletesTheObject) {
  int deleted = 0;
  CefRefPtr<Counted> first = new Counted(&deleted);
  EXPECT_TRUE(first->HasOneRef());
  {
    CefRefPtr<Counted> copy = first;
    EXPECT_FALSE(first->HasOneRef());
    // A move hands over the reference without adding one, which leaves `copy` null.
    CefRefPtr<Counted> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved, first);
  }
  EXPECT_TRUE(first->HasOneRef());
  // The last reference is held as the base type, so the deletion relies on the virtual destructor
  // to reach `~Counted`.
  CefRefPtr<CefBase> base = first;
  first = nullptr;
  EXPECT_EQ(deleted, 0);
  base = nullptr;
  EXPECT_EQ(deleted, 1);
}

TEST(CefCommandLineTest, ParsesArgvAndRemembersWhatWasAppended) {
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  const char* argv[] = {"/opt/app", "--type=renderer", "--lang=de", "-v", "page", "--", "--not-a-switch"};
  // A bare "--" ends the switches: what follows is an argument even if it starts with dashes. That
  // leaves two arguments, "page" and "--not-a-switch".
  line->InitFromArgv(7, argv);
  EXPECT_EQ(line->GetProgram().ToString(), "/opt/app");
  EXPECT_TRUE(line->HasSwitch("type"));
  EXPECT_TRUE(line->HasSwitch("v"));
  EXPECT_FALSE(line->HasSwitch("not-a-switch"));
  EXPECT_EQ(line->GetSwitchValue("lang").ToString(), "de");
  CefCommandLine::ArgumentList arguments;
  line->GetArguments(arguments);
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_EQ(arguments[1].ToString(), "--not-a-switch");
  line->AppendSwitch("enable-npapi");
  // The leading dashes are dropped from the name, so this sets the same switch that
  // `GetSwitchValue("lang")` reads.
  line->AppendSwitchWithValue("--lang", "fr");
  EXPECT_EQ(line->GetSwitchValue("lang").ToString(), "fr");
  CefCommandLine::SwitchMap switches;
  line->GetSwitches(switches);
  // Four distinct names: type, lang, v and enable-npapi. The second lang replaced the value in the
  // map and added no entry.
  EXPECT_EQ(switches.size(), 4u);
  // Unlike the map, the string keeps both lang switches in the order they came. Appended switches
  // go ahead of "--", because after it they would read as arguments, and "-v" is written out as
  // "--v".
  EXPECT_EQ(line->GetCommandLineString().ToString(),
            "/opt/app --type=renderer --lang=de --v --enable-npapi --lang=fr -- page --not-a-switch");
}

// The parts default to empty, so a row for an address that must be refused stops after `valid`.
struct ParseCase {
  const char* name;
  const wchar_t* address;
  bool valid;
  std::string scheme{}, host{}, port{}, path{}, query{};
};

class CefParseUrlTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CefParseUrlTest, SplitsAbsoluteAddressesOnly) {
  const ParseCase& c = GetParam();
  CefURLParts parts;
  ASSERT_EQ(CefParseURL(c.address, parts), c.valid);
  if (!c.valid) return;
  EXPECT_EQ(CefString(&parts.scheme).ToString(), c.scheme);
  EXPECT_EQ(CefString(&parts.host).ToString(), c.host);
  EXPECT_EQ(CefString(&parts.port).ToString(), c.port);
  EXPECT_EQ(CefString(&parts.path).ToString(), c.path);
  EXPECT_EQ(CefString(&parts.query).ToString(), c.query);
  // The rows hold no expected `spec`, so the copy is compared with its source.
  const CefURLParts copy(parts);
  EXPECT_EQ(CefString(&copy.spec).ToString(), CefString(&parts.spec).ToString());
}

// Scheme and host come back in lower case, and a port the address leaves out stays empty instead
// of becoming the scheme's default. A mailto address has no host, so everything after the colon is
// its path.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CefParseUrlTest,
    ::testing::Values(ParseCase{"HttpWithPortAndQuery", L"http://login.example:8080/a/b?client=2", true, "http",
                                "login.example", "8080", "/a/b", "client=2"},
                      ParseCase{"UpperCaseScheme", L"HTTPS://Example.org/", true, "https", "example.org", "", "/", ""},
                      ParseCase{"Mailto", L"mailto:someone@example.org", true, "mailto", "", "", "someone@example.org",
                                ""},
                      ParseCase{"Relative", L"relative/page.html", false}, ParseCase{"Empty", L"", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A DevTools result as the engine writes it, read back the way a program reads one.
TEST(CefJsonTest, ParsesADocumentIntoValuesOfTheirKinds) {
  const std::string json =
      R"({"data":"aGk=","size":{"width":780,"scale":1.5},"ok":true,"none":null,"list":[1,2],"big":3000000000})";
  CefRefPtr<CefValue> value = CefParseJSON(json.data(), json.size(), JSON_PARSER_RFC);
  // Asserted, not expected: the lines below call through this pointer, and a failed parse gives
  // null.
  ASSERT_TRUE(value);
  ASSERT_EQ(VTYPE_DICTIONARY, value->GetType());
  CefRefPtr<CefDictionaryValue> top = value->GetDictionary();
  EXPECT_EQ(6u, top->GetSize());
  EXPECT_EQ("aGk=", top->GetString("data").ToString());
  EXPECT_EQ(VTYPE_INT, top->GetDictionary("size")->GetType("width"));
  EXPECT_EQ(780, top->GetDictionary("size")->GetInt("width"));
  EXPECT_EQ(VTYPE_DOUBLE, top->GetDictionary("size")->GetType("scale"));
  EXPECT_DOUBLE_EQ(1.5, top->GetDictionary("size")->GetDouble("scale"));
  EXPECT_EQ(VTYPE_DOUBLE, top->GetType("big")) << "a whole number beyond int reads as a double";
  EXPECT_TRUE(top->GetBool("ok"));
  EXPECT_EQ(VTYPE_NULL, top->GetType("none"));
  EXPECT_EQ(VTYPE_LIST, top->GetType("list"));
  // Missing keys and other kinds read as empty values.
  EXPECT_EQ(VTYPE_INVALID, top->GetType("missing"));
  EXPECT_EQ(0, top->GetInt("data"));
  EXPECT_EQ("", top->GetString("missing").ToString());
  // A value of another kind gives a null dictionary, so a chained call on it needs a check first.
  EXPECT_FALSE(top->GetDictionary("data"));

  // The top level may be a bare scalar; it need not be an object or a list.
  CefRefPtr<CefValue> scalar = CefParseJSON(CefString("\"text\""), JSON_PARSER_RFC);
  ASSERT_TRUE(scalar);
  EXPECT_EQ("text", scalar->GetString().ToString());
  for (const char* broken : {"", "{", "{\"a\":1,}", "{} {}", "nope"}) {
    EXPECT_FALSE(CefParseJSON(CefString(broken), JSON_PARSER_ALLOW_TRAILING_COMMAS)) << broken;
  }
}

TEST(CefBase64Test, RoundTripsBytesAndRefusesWhatIsNotBase64) {
  // The zero and the bytes above 0x7F would be lost or altered if the data were handled as a C
  // string or as text anywhere on the way.
  const unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0, 0xff};
  const CefString text = CefBase64Encode(bytes, sizeof bytes);
  CefRefPtr<CefBinaryValue> decoded = CefBase64Decode(text);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(sizeof bytes, decoded->GetSize());
  unsigned char back[sizeof bytes] = {};
  EXPECT_EQ(sizeof bytes, decoded->GetData(back, sizeof back, 0));
  EXPECT_EQ(0, std::memcmp(bytes, back, sizeof bytes));
  unsigned char tail[4] = {};
  // Six bytes read from offset 4 leave two, though the buffer has room for four. Offset 6 is the
  // very end and gives none.
  EXPECT_EQ(2u, decoded->GetData(tail, sizeof tail, 4)) << "only what is left after the offset";
  EXPECT_EQ(0u, decoded->GetData(tail, sizeof tail, 6));
  EXPECT_FALSE(CefBase64Decode(CefString("not base64!")));
}

// Parameters for a DevTools method: set, replaced, and a dictionary held rather than copied.
TEST(CefDictionaryValueTest, HoldsWhatIsSetAndSharesNestedDictionaries) {
  CefRefPtr<CefDictionaryValue> params = CefDictionaryValue::Create();
  params->SetString("origin", "http://127.0.0.1:8080");
  params->SetString("origin", "http://127.0.0.1:9090");
  params->SetInt("quality", 80);
  params->SetBool("fromSurface", true);
  CefRefPtr<CefDictionaryValue> clip = CefDictionaryValue::Create();
  EXPECT_TRUE(params->SetDictionary("clip", clip));
  // Set after `clip` was handed to `params`, so the 2.5 read back below can only come from the
  // same dictionary.
  clip->SetDouble("x", 2.5);
  // origin, quality, fromSurface and clip: setting origin twice leaves one key.
  EXPECT_EQ(4u, params->GetSize());
  EXPECT_EQ("http://127.0.0.1:9090", params->GetString("origin").ToString());
  EXPECT_EQ(80, params->GetInt("quality"));
  // An int can also be read as a double, whereas a string read as an int gives 0, as the JSON test
  // shows.
  EXPECT_DOUBLE_EQ(80.0, params->GetDouble("quality"));
  EXPECT_TRUE(params->GetBool("fromSurface"));
  EXPECT_DOUBLE_EQ(2.5, params->GetDictionary("clip")->GetDouble("x"));
  EXPECT_TRUE(params->HasKey("clip"));
  EXPECT_FALSE(params->HasKey("format"));
}

}  // namespace
