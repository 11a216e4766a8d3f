// Profile (INI) files as the program's settings use them: what a read gives for each kind of file, and
// that a write never loses what was there, whatever happens while it writes.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProfileFile : public testing::Test {
 protected:
  std::wstring File() const { return (root_ / "settings.ini").wstring(); }
  void Holds(const std::string& text) const { std::ofstream(root_ / "settings.ini", std::ios::binary) << text; }
  std::string Text() const {
    std::ifstream file(root_ / "settings.ini", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::wstring Read(const wchar_t* section, const wchar_t* key, DWORD size = 256) const {
    std::wstring buffer(size, L'#');
    const DWORD length = GetPrivateProfileStringW(section, key, L"default", buffer.data(), size, File().c_str());
    return buffer.substr(0, length);
  }
  size_t FilesInFolder() const { return static_cast<size_t>(std::distance(fs::directory_iterator(root_), {})); }

  testsupport::ScratchFolder scratch_{"win32-profile"};
  const fs::path& root_ = scratch_.Path();
};

using namespace std::string_view_literals;

struct ReadCase {
  const char* name;
  std::optional<std::string_view> file;  // none: no file at all
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* expected;
};

const ReadCase kReadCases[] = {
    {"PlainValue", "[boss]\nhotkey=Ctrl+Alt+B\n"sv, L"boss", L"hotkey", L"Ctrl+Alt+B"},
    {"NamesIgnoreCase", "[Boss]\nHotKey=F12\n"sv, L"BOSS", L"hotkey", L"F12"},
    {"BlanksAroundTrimmed", "  [ boss ]  \n  hotkey =  F12  \n"sv, L"boss", L"hotkey", L"F12"},
    {"OnePairOfQuotesDropped", "[zoom]\nsite=\" 125 \"\n"sv, L"zoom", L"site", L" 125 "},
    {"WindowsLineEnds", "[boss]\r\nhotkey=F12\r\nmute=1\r\n"sv, L"boss", L"hotkey", L"F12"},
    {"FirstOfTwoKeys", "[boss]\nhotkey=F12\nhotkey=F11\n"sv, L"boss", L"hotkey", L"F12"},
    {"UTF8Value", "[zoom]\nsite=\xe5\xbe\xae\xe7\xab\xaf\n"sv, L"zoom", L"site", L"\u5fae\u7aef"},
    {"EmptyValueIsAValue", "[boss]\nhotkey=\n"sv, L"boss", L"hotkey", L""},
    {"KeyOfAnotherSection", "[zoom]\nhotkey=F12\n[boss]\n"sv, L"boss", L"hotkey", L"default"},
    {"KeyBeforeAnySection", "hotkey=F12\n[boss]\n"sv, L"boss", L"hotkey", L"default"},
    {"CommentIsNoKey", "[boss]\n;hotkey=F12\n"sv, L"boss", L";hotkey", L"default"},
    {"MissingSection", "[zoom]\n"sv, L"boss", L"hotkey", L"default"},
    {"MissingFile", std::nullopt, L"boss", L"hotkey", L"default"},
    {"EmptyFile", ""sv, L"boss", L"hotkey", L"default"},
    {"BinaryGarbage",
     "\x7f"
     "ELF\x02\x01\x00\x00[\xff\xfe=\x00\x01]\n\x80\x81=\x82\n"sv,
     L"boss", L"hotkey", L"default"},
};

class ProfileRead : public ProfileFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileRead, GivesTheValueOrTheDefault) {
  const ReadCase& c = GetParam();
  if (c.file) Holds(std::string(*c.file));
  EXPECT_EQ(std::wstring(c.expected), Read(c.section, c.key));
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
  const char* name;
  const char* value;  // null: no key
  UINT expected;
};

const IntCase kIntCases[] = {
    {"Decimal", "42", 42},       {"Negative", " -3", static_cast<UINT>(-3)},
    {"Hexadecimal", "0x10", 16}, {"TrailingText", "7 px", 7},
    {"NotANumber", "loud", 0},   {"Empty", "", 99},
    {"Missing", nullptr, 99},
};

class ProfileInt : public ProfileFile, public testing::WithParamInterface<IntCase> {};

TEST_P(ProfileInt, ParsesAsWindowsDoes) {
  Holds(GetParam().value ? std::string("[sound]\nmute=") + GetParam().value + "\n" : "[sound]\n");
  EXPECT_EQ(GetParam().expected, GetPrivateProfileIntW(L"sound", L"mute", 99, File().c_str()));
}

INSTANTIATE_TEST_SUITE_P(Values, ProfileInt, testing::ValuesIn(kIntCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFile, MissingFileReadsAsDefaultAndSaysSo) {
  SetLastError(0);
  EXPECT_EQ(L"default", Read(L"boss", L"hotkey"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

TEST_F(ProfileFile, NullNamesListSectionsAndKeysEachOnceEndedByTwoNulls) {
  Holds("[boss]\nhotkey=F12\nmute=1\n[zoom]\na=1\n[BOSS]\nHOTKEY=F11\n");
  EXPECT_EQ(std::wstring(L"boss\0zoom\0", 10), Read(nullptr, nullptr));
  EXPECT_EQ(std::wstring(L"hotkey\0mute\0", 12), Read(L"boss", nullptr));
  // A list that does not fit is cut, still ended by two nulls, and its length is size - 2.
  std::wstring small(6, L'#');
  EXPECT_EQ(4u, GetPrivateProfileStringW(L"boss", nullptr, L"", small.data(), 6, File().c_str()));
  EXPECT_EQ(std::wstring(L"hotk\0\0", 6), small);
}

TEST_F(ProfileFile, AValueThatDoesNotFitIsCutAndTerminated) {
  Holds("[boss]\nhotkey=Ctrl+Alt+B\n");
  std::wstring small(5, L'#');
  EXPECT_EQ(4u, GetPrivateProfileStringW(L"boss", L"hotkey", L"", small.data(), 5, File().c_str()));
  EXPECT_EQ(std::wstring(L"Ctrl\0", 5), small);
}

TEST_F(ProfileFile, WritesKeepEveryOtherLineWhereItWas) {
  Holds("; the player's settings\n[boss]\nhotkey = F12\n\n[zoom]\nexample.org=1.25\n");
  ASSERT_TRUE(WritePrivateProfileStringW(L"BOSS", L"HotKey", L"F11", File().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"boss", L"mute", L"1", File().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"sound", L"volume", L"80", File().c_str()));
  EXPECT_EQ("; the player's settings\n[boss]\nhotkey=F11\nmute=1\n\n[zoom]\nexample.org=1.25\n\n[sound]\nvolume=80\n",
            Text());
  ASSERT_TRUE(WritePrivateProfileStringW(L"boss", L"hotkey", nullptr, File().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"zoom", nullptr, nullptr, File().c_str()));
  EXPECT_EQ("; the player's settings\n[boss]\nmute=1\n\n[sound]\nvolume=80\n", Text());
}

TEST_F(ProfileFile, ANewFileIsTheUsersAloneAndAnExistingOneKeepsItsMode) {
  ASSERT_TRUE(WritePrivateProfileStringW(L"boss", L"hotkey", L"F12", File().c_str()));
  EXPECT_EQ("[boss]\nhotkey=F12\n", Text());
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(File()).permissions());
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WritePrivateProfileStringW(L"boss", L"mute", L"1", File().c_str()));
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, fs::status(File()).permissions());
  EXPECT_EQ(1u, FilesInFolder()) << "nothing left beside the file";
}

struct FailedWriteCase {
  const char* name;
  void (*prepare)(const fs::path& folder);
  const wchar_t* file;  // relative to the folder
  DWORD error;
};

const FailedWriteCase kFailedWrites[] = {
    {"ReadOnlyFile",
     [](const fs::path& folder) {
       std::ofstream(folder / "settings.ini") << "[boss]\nhotkey=F12\n";
       fs::permissions(folder / "settings.ini", fs::perms::owner_read);
     },
     L"settings.ini", ERROR_ACCESS_DENIED},
    {"FolderIsAFile", [](const fs::path& folder) { std::ofstream(folder / "data") << "x"; }, L"data/settings.ini",
     ERROR_PATH_NOT_FOUND},
    {"NoSuchFolder", [](const fs::path&) {}, L"gone/settings.ini", ERROR_PATH_NOT_FOUND},
};

class ProfileWriteFailure : public ProfileFile, public testing::WithParamInterface<FailedWriteCase> {};

TEST_P(ProfileWriteFailure, SaysWhyAndChangesNothing) {
  GetParam().prepare(root_);
  const size_t files = FilesInFolder();
  const std::wstring file = (root_ / GetParam().file).wstring();
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringW(L"boss", L"hotkey", L"F11", file.c_str()));
  EXPECT_EQ(GetParam().error, GetLastError());
  EXPECT_EQ(files, FilesInFolder());
  if (fs::exists(root_ / "settings.ini")) {
    EXPECT_EQ("[boss]\nhotkey=F12\n", Text());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteFailure, testing::ValuesIn(kFailedWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// What is on the disk at any moment, and so what a writer killed at that moment leaves, is the file as
// it was before one write or after it, never a part of one.
TEST_F(ProfileFile, AReaderAndAKilledWriterOnlyEverSeeWholeFiles) {
  const std::wstring values[] = {std::wstring(2 << 20, L'a'), std::wstring(2 << 20, L'b')};
  const auto whole = [&](const std::string& text) {
    return text == "[s]\nk=" + std::string(2 << 20, 'a') + "\n" || text == "[s]\nk=" + std::string(2 << 20, 'b') + "\n";
  };
  ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"k", values[0].c_str(), File().c_str()));
  const pid_t writer = fork();
  if (writer == 0) {
    for (int i = 1;; ++i) WritePrivateProfileStringW(L"s", L"k", values[i % 2].c_str(), File().c_str());
  }
  int partial = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    if (!whole(Text())) ++partial;
  }
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(0, partial) << "reads that found part of a file";
  EXPECT_TRUE(whole(Text())) << "left by the killed writer: " << Text().size() << " bytes";
}

}  // namespace
