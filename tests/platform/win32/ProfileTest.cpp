// Profile (INI) files as the program's settings use them: what a read gives for each kind of file, and
// that a write never loses what was there, whatever happens while it writes.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "support/SmallDisk.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Names in `folder` other than `file`.
std::vector<std::string> Beside(const fs::path& folder, const fs::path& file) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path() != file) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a folder of its own. Holds and Text work in binary mode, so comparisons see the
// exact bytes of the profile, line ends included.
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
    // The buffer is sized in wide characters, with room for the terminator included. Cutting at
    // the returned length rather than at the first null keeps the nulls inside a list of names,
    // and the word "default" tells a fallback apart from a value that is empty.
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
    {"ByteOrderMark", "\xEF\xBB\xBF[boss]\r\nhotkey=F12\r\n"sv, L"boss", L"hotkey", L"F12"},
    {"KeyThatIsAByteOrderMark", "[zoom]\n\xEF\xBB\xBF=125\n"sv, L"zoom", L"\uFEFF", L"125"},
    {"BinaryGarbage",
     "\x7f"
     "ELF\x02\x01\x00\x00[\xff\xfe=\x00\x01]\n\x80\x81=\x82\n"sv,
     L"boss", L"hotkey", L"default"},
};

class ProfileRead : public ProfileFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileRead, GivesTheValueOrTheDefault) {
  const ReadCase& c = GetParam();
  // Without a text no file is created, which is how MissingFile differs from EmptyFile, whose file
  // exists with zero bytes.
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

// The default of 99 stands for a missing key and for an empty value, while text that does not
// start with a number gives 0. A negative number wraps: -3 is 4294967293 as a UINT.
const IntCase kIntCases[] = {
    {"Decimal", "42", 42},       {"Negative", " -3", static_cast<UINT>(-3)},
    {"Hexadecimal", "0x10", 16}, {"TrailingText", "7 px", 7},
    {"NotANumber", "loud", 0},   {"Empty", "", 99},
    {"Missing", nullptr, 99},
};

class ProfileInt : public ProfileFile, public testing::WithParamInterface<IntCase> {};

TEST_P(ProfileInt, ParsesAsWindowsDoes) {
  // A null value leaves out the key but keeps the section. It is tested first because appending a
  // null pointer to a string is undefined.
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
  // The length is spelled out because a literal alone would end at its first null: 4 + 1 + 4 + 1 =
  // 10. [BOSS] repeats [boss], so the section is listed once, in its first spelling, and its
  // HOTKEY adds nothing to the key list below.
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
  // Names match without regard to case, and the file's own spelling stays: HotKey turns "hotkey =
  // F12" into "hotkey=F11". The next two writes add a key after the last one of its section,
  // before the blank line, and a new section at the end, set off by a blank line.
  ASSERT_TRUE(WritePrivateProfileStringW(L"BOSS", L"HotKey", L"F11", File().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"boss", L"mute", L"1", File().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"sound", L"volume", L"80", File().c_str()));
  EXPECT_EQ("; the player's settings\n[boss]\nhotkey=F11\nmute=1\n\n[zoom]\nexample.org=1.25\n\n[sound]\nvolume=80\n",
            Text());
  // A null value removes the key, and a null key removes the whole section, here together with one
  // of the blank lines around it.
  ASSERT_TRUE(WritePrivateProfileStringW(L"boss", L"hotkey", nullptr, File().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"zoom", nullptr, nullptr, File().c_str()));
  EXPECT_EQ("; the player's settings\n[boss]\nmute=1\n\n[sound]\nvolume=80\n", Text());
}

// As Windows editors write the file: the mark is no part of the first section's name, a write keeps
// it, and a key that is only a mark is a name like any other that ends no list early.
TEST_F(ProfileFile, AByteOrderMarkIsReadPastAndKeptAndAKeyOfOneIsANameLikeAnyOther) {
  Holds("\xEF\xBB\xBF[zoom]\n\xEF\xBB\xBF=1\nsite=2\n");
  EXPECT_EQ(std::wstring(L"zoom\0", 5), Read(nullptr, nullptr));
  EXPECT_EQ(std::wstring(L"\uFEFF\0site\0", 7), Read(L"zoom", nullptr));
  ASSERT_TRUE(WritePrivateProfileStringW(L"zoom", L"other", L"3", File().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"zoom", L"\uFEFF", L"4", File().c_str()));
  EXPECT_EQ("\xEF\xBB\xBF[zoom]\n\xEF\xBB\xBF=4\nsite=2\nother=3\n", Text());
}

// Windows reads the file at every call; reads here may share a parse, but never one of a file that
// has changed since, however it changed: rewritten in place at the same size within the same clock
// tick as the read before, replaced by another file, or written through the functions themselves.
TEST_F(ProfileFile, EveryReadSeesTheFileAsItIsAtThatMoment) {
  for (int i = 0; i < 300; ++i) {
    const std::string digit = std::to_string(i % 10);
    Holds("[s]\nk=" + digit + "\n");
    ASSERT_EQ(std::wstring(digit.begin(), digit.end()), Read(L"s", L"k")) << "in place, read " << i;
  }
  std::ofstream(root_ / "other.ini", std::ios::binary) << "[s]\nk=replaced\n";
  fs::rename(root_ / "other.ini", File());
  EXPECT_EQ(L"replaced", Read(L"s", L"k"));
  ASSERT_TRUE(WritePrivateProfileStringW(L"s", L"k", L"written", File().c_str()));
  EXPECT_EQ(L"written", Read(L"s", L"k"));
  fs::remove(File());
  EXPECT_EQ(L"default", Read(L"s", L"k"));
}

TEST_F(ProfileFile, ANewFileIsTheUsersAloneAndAnExistingOneKeepsItsMode) {
  ASSERT_TRUE(WritePrivateProfileStringW(L"boss", L"hotkey", L"F12", File().c_str()));
  EXPECT_EQ("[boss]\nhotkey=F12\n", Text());
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(File()).permissions());
  // Group read makes the mode 0640 instead of the 0600 of a new file, so a write that replaced the
  // file without carrying its mode over would show.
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
       // Only the file is read-only and the folder stays writable. Replacing the file by a rename
       // would get past its mode, and the write must be refused all the same.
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
  // Counted after prepare, so that the files it made are included and a leftover of the failed
  // write shows as a difference.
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

// What the disk refuses is said as Windows says it, so the player is sent to the right remedy (a
// full disk is not a permission to ask for); the file stays as it was and nothing is left beside it.
TEST_F(ProfileFile, AWriteTheDiskRefusesSaysWhyAndLeavesTheFileWhole) {
  const struct {
    const char* name;
    void (*refuse)(const fs::path& disk);
    DWORD error;
  } cases[] = {
      {"DiskFull", testsupport::FillDisk, ERROR_DISK_FULL},
      {"ReadOnlyDisk",
       [](const fs::path& disk) { mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); },
       ERROR_WRITE_PROTECT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path disk = root_ / c.name;
    testsupport::OnASmallDisk(disk, [&] {
      const fs::path file = disk / "settings.ini";
      std::ofstream(file, std::ios::binary) << "[boss]\nhotkey=F12\n";
      c.refuse(disk);
      const std::vector<std::string> before = Beside(disk, file);
      SetLastError(0);
      EXPECT_FALSE(
          WritePrivateProfileStringW(L"boss", L"hotkey", std::wstring(8192, L'k').c_str(), file.wstring().c_str()));
      EXPECT_EQ(c.error, GetLastError());
      std::ifstream in(file, std::ios::binary);
      EXPECT_EQ("[boss]\nhotkey=F12\n", std::string(std::istreambuf_iterator<char>(in), {}));
      EXPECT_EQ(before, Beside(disk, file));
    });
  }
}

// A writer killed mid-write leaves its copy beside the file; the next write takes it away, but not
// a copy that a live writer is still filling (that writer's save goes through), nor the player's own
// files beside it.
TEST_F(ProfileFile, TheNextWriteRemovesWhatAKilledWriterLeftAndNothingElse) {
  Holds("[s]\nk=0\n");
  const auto startWriter = [&](wchar_t fill) {
    const pid_t writer = fork();
    if (writer == 0) {
      const std::wstring value(16 << 20, fill);
      std::_Exit(WritePrivateProfileStringW(L"s", L"k", value.c_str(), File().c_str()) ? 0 : 1);
    }
    return writer;
  };
  // A writer's copy, once it holds something (the writer has it locked by then), other than `not`.
  const auto waitForACopy = [&](const std::string& other) -> std::optional<std::string> {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      for (const std::string& name : Beside(root_, File())) {
        std::error_code gone;
        if (name != other && fs::file_size(root_ / name, gone) > 0 && !gone) return name;
      }
    }
    return std::nullopt;
  };

  const pid_t killed = startWriter(L'a');
  ASSERT_TRUE(waitForACopy(""));
  kill(killed, SIGKILL);
  waitpid(killed, nullptr, 0);
  const std::vector<std::string> abandoned = Beside(root_, File());
  ASSERT_EQ(1u, abandoned.size()) << "the killed writer's copy";

  const pid_t stopped = startWriter(L'b');
  const std::optional<std::string> live = waitForACopy(abandoned.front());
  ASSERT_TRUE(live);
  kill(stopped, SIGSTOP);
  EXPECT_EQ(std::vector<std::string>{*live}, Beside(root_, File())) << "the next writer took the killed one's copy";
  std::ofstream(root_ / "settings.ini.backup") << "[s]\nk=mine\n";
  std::ofstream(root_ / "settings.ini.Ab12Cd") << "[s]\nk=mine too\n";

  EXPECT_TRUE(WritePrivateProfileStringW(L"s", L"k", L"1", File().c_str()));
  EXPECT_EQ(L"1", Read(L"s", L"k"));
  std::vector<std::string> expected = {"settings.ini.Ab12Cd", "settings.ini.backup", *live};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, Beside(root_, File()));

  kill(stopped, SIGCONT);
  int status = -1;
  waitpid(stopped, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the live writer's save failed: " << status;
  EXPECT_EQ(std::wstring(16 << 20, L'b'), Read(L"s", L"k", (16 << 20) + 1));
  EXPECT_EQ((std::vector<std::string>{"settings.ini.Ab12Cd", "settings.ini.backup"}), Beside(root_, File()));
}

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
