// The profile layer: values survive a write and a new reader, absent or unparsable values give the
// defaults, and client mode comes from the machine-wide profile only.
#include <cerrno>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/settings/Settings.h"
#include "tests/support/TestSupport.h"

using ORBAX_Platform::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::SetProfileFolders(m_dir / "user", m_dir / "system"); }
    void TearDown() override { Settings::SetProfileFolders({}, {}); }

    std::filesystem::path userFile() const { return m_dir.path() / "user" / "ORBAX" / "QUOR_Log 3.0.conf"; }

    QuorTest::TempDir m_dir;
};

TEST_F(SettingsTest, ValuesWrittenInASectionAreReadBackByANewObject)
{
    {
        Settings csv(L"CSVOptions");
        csv.writeString(L"Schema", L"Coal \x00E9tude");
        csv.writeInt(L"Escape", 92);
        csv.writeInt(L"Negative", -7);
        csv.writeBinary(L"Blob", {0x00, 0xFF, 0x10, 0x80});
        EXPECT_TRUE(csv.sync());
    }
    ASSERT_TRUE(std::filesystem::exists(userFile()));

    Settings csv(L"CSVOptions");
    EXPECT_EQ(csv.readString(L"Schema", L"none"), L"Coal \x00E9tude");
    EXPECT_EQ(csv.readInt(L"Escape", 0), 92);
    EXPECT_EQ(csv.readInt(L"Negative", 0), -7);
    EXPECT_EQ(csv.readBinary(L"Blob"), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10, 0x80}));

    // Sections are separate: the same key elsewhere is absent.
    Settings prolog(L"PrologOptions");
    EXPECT_FALSE(prolog.contains(L"Schema"));
    EXPECT_EQ(prolog.readString(L"Schema", L"default"), L"default");
}

// A file name that is not UTF-8 reads back as the same name; a profile written before, with its names
// as UTF-8 text, reads as it did.
TEST_F(SettingsTest, FileNamesThatAreNotUtf8ReadBackAsThemselves)
{
    std::filesystem::create_directories(userFile().parent_path());
    QuorTest::write_file(userFile(), "[Recent%20File%20List]\nFile1=/d/\xC3\xA9t\xC3\xA9.csv\n");
    const std::wstring latin1 = ORBAX_Platform::wide_from_name("/d/a\xE9.csv");
    {
        Settings recent(L"Recent File List");
        EXPECT_EQ(recent.readString(L"File1", L""), L"/d/\u00E9t\u00E9.csv");
        recent.writeString(L"File2", latin1);
        EXPECT_TRUE(recent.sync());
    }
    EXPECT_EQ(Settings(L"Recent File List").readString(L"File2", L""), latin1);
}

// The profile folder is reached by the walk every save takes, whatever its name, and held for the run:
// another user's link to it in a sticky folder open to everyone is refused, and the folder swapped for
// a link once the program runs does not send the settings there.
TEST_F(SettingsTest, TheProfileFolderIsWalkedAndHeldWhateverItsName)
{
    namespace fs = std::filesystem;
    const fs::path shared = m_dir / "shared";
    const fs::path elsewhere = m_dir / "private";
    const fs::path profile = shared / "pr\xC3\xB3"
                                      "fil";
    fs::create_directories(elsewhere);
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    if (::geteuid() == 0) {
        fs::create_directory_symlink(elsewhere, profile);
        ASSERT_EQ(::lchown(profile.c_str(), 65534, 65534), 0);
        Settings::SetProfileFolders(profile, m_dir / "system");
        {
            Settings planted(L"Options");
            planted.writeInt(L"Scale", 100);
            EXPECT_FALSE(planted.sync());
        }
        ASSERT_EQ(Settings::ProfileProblems().size(), 1u);
        EXPECT_EQ(Settings::ProfileProblems()[0].code, EACCES);
        fs::remove(profile);
    }
    fs::create_directory(profile);
    Settings::SetProfileFolders(profile, m_dir / "system");
    Settings options(L"Options");
    fs::rename(profile, shared / "moved");
    fs::create_directory_symlink(elsewhere, profile);
    options.writeInt(L"Scale", 200);
    EXPECT_TRUE(options.sync());
    EXPECT_EQ(Settings(L"Options").readInt(L"Scale", 0), 200);
    EXPECT_NE(QuorTest::read_file(shared / "moved" / "ORBAX" / "QUOR_Log 3.0.conf").find("Scale=200"),
              std::string::npos);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// Another user's locks on both profiles' folders make no start or save wait: the user's own lock is
// private. A lock file that is not is not trusted: the folder's lock is waited for within the bound.
TEST_F(SettingsTest, AnotherUsersLockMakesNoStartOrSaveWait)
{
    namespace fs = std::filesystem;
    const fs::path user = m_dir / "user" / "ORBAX", system = m_dir / "system" / "ORBAX";
    const fs::path lock = user / ".QUOR_Log 3.0.conf.lock";
    for (const fs::path& folder : {user, system})
        fs::create_directories(folder);
    QuorTest::write_file(system / "QUOR_Log 3.0.conf", "[General]\nClientMode=1\n");
    const int held[] = {::open(user.c_str(), O_RDONLY), ::open(system.c_str(), O_RDONLY)};
    ASSERT_TRUE(::flock(held[0], LOCK_EX) == 0 && ::flock(held[1], LOCK_EX) == 0);
    EXPECT_TRUE(Settings::ClientMode());
    Settings options(L"Options");
    options.writeInt(L"Scale", 300);
    EXPECT_TRUE(options.sync());
    EXPECT_TRUE(Settings::ProfileProblems().empty());
    struct stat info {};
    ASSERT_EQ(::lstat(lock.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0);
    ASSERT_EQ(::chmod(lock.c_str(), 0644), 0);
    Settings::SetLockWait(std::chrono::milliseconds(0));
    options.writeInt(L"Scale", 400);
    EXPECT_TRUE(options.sync());
    Settings::SetLockWait(std::chrono::seconds(2));
    for (int folder : held)
        ::close(folder);
    ASSERT_EQ(Settings::ProfileProblems().size(), 1u);
    EXPECT_TRUE(Settings::ProfileProblems()[0].unlocked);
    EXPECT_NE(QuorTest::read_file(user / "QUOR_Log 3.0.conf").find("Scale=400"), std::string::npos);
}

// Run A (a handle made before the profile was opened anew) saves between the start of run B, which reads
// every value, and its end, which writes them all back: both runs' changes stay, B's where both changed.
// A number written back in the writer's own form ("0.010000" for "0.01") is no change of B's.
TEST_F(SettingsTest, TwoRunsKeepEachOthersChanges)
{
    std::filesystem::create_directories(userFile().parent_path());
    QuorTest::write_file(userFile(), "[View]\nProjectName=Old\nScale=100\nColour=1\nWidth=0.01\n");
    auto runA = std::make_unique<Settings>(L"View");
    Settings::SetProfileFolders(m_dir / "user", m_dir / "system"); // run B from here
    const std::wstring keys[] = {L"ProjectName", L"Scale", L"Colour", L"Width", L"Logo", L"Title"};
    std::wstring read[6];
    for (int i = 0; i < 6; ++i)
        read[i] = Settings(L"View").readString(keys[i], L"");
    runA->writeString(L"ProjectName", L"New");
    runA->writeInt(L"Colour", 2);
    runA->writeString(L"Width", L"0.5");
    runA->writeString(L"Logo", L"a.png");
    runA->writeString(L"Title", L"Seam");
    EXPECT_TRUE(runA->sync());
    read[1] = L"250"; // B's own changes
    read[2] = L"3";
    read[3] = L"0.010000";
    Settings end(L"View");
    for (int i = 0; i < 6; ++i) // the default back where nothing was read, or no value
        i == 5 ? end.remove(keys[i]) : end.writeString(keys[i], read[i]);
    EXPECT_TRUE(end.sync());
    Settings::SetProfileFolders(m_dir / "user", m_dir / "system");
    std::wstring saved;
    for (const std::wstring& key : keys)
        saved += Settings(L"View").readString(key, L"") + L' ';
    EXPECT_EQ(saved, L"New 250 3 0.5 a.png Seam ");
}

// A save of the run's own change that cannot be written (here the profile's folder is gone under the
// run) is told once, with the system's reason; a default that only fills a gap is not told.
TEST_F(SettingsTest, AnUnwritableProfileIsToldOnceForTheRunsOwnChanges)
{
    std::filesystem::create_directories(userFile().parent_path());
    std::vector<Settings::ProfileProblem> told;
    Settings::SetUnsavedReport([&told](const Settings::ProfileProblem& problem) { told.push_back(problem); });
    Settings options(L"Options");
    EXPECT_EQ(options.readInt(L"Scale", 100), 100);
    std::filesystem::remove_all(userFile().parent_path());
    for (int scale : {100, 250, 300}) { // the default read, then two changes
        options.writeInt(L"Scale", scale);
        EXPECT_FALSE(options.sync());
        EXPECT_EQ(told.size(), scale == 100 ? 0u : 1u);
    }
    Settings::SetUnsavedReport({});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].unsaved && told[0].file == userFile());
    EXPECT_EQ(told[0].save.error, std::generic_category().message(ENOENT));
}

// The copy folders of runs that ended without removing them go at a later start; a live run's, one
// without its run's lock file (being made, or an older program's), a link to one and another user's stay.
TEST_F(SettingsTest, CopiesOfEndedRunsAreRemovedAtStart)
{
    namespace fs = std::filesystem;
    const fs::path temp = m_dir / "temp";
    for (const std::string name : {"ended", "live", "other", "target", "unmarked"}) {
        fs::create_directories(temp / ("quor-profile-" + name));
        QuorTest::write_file(temp / ("quor-profile-" + name) / "1.conf", "[View]\n");
        if (name != "unmarked")
            QuorTest::write_file(temp / ("quor-profile-" + name) / "run", "");
    }
    fs::rename(temp / "quor-profile-target", m_dir / "target");
    fs::create_directory_symlink(m_dir / "target", temp / "quor-profile-link");
    const int live = ::open((temp / "quor-profile-live" / "run").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    const bool root = ::geteuid() == 0;
    ASSERT_TRUE(!root || ::chown((temp / "quor-profile-other").c_str(), 65534, 65534) == 0);
    Settings::RemoveEndedCopies(temp);
    ::close(live);
    EXPECT_FALSE(fs::exists(temp / "quor-profile-ended"));
    for (const fs::path& kept : {temp / "quor-profile-live", temp / "quor-profile-unmarked", m_dir / "target"})
        EXPECT_TRUE(fs::exists(kept / "1.conf")) << kept;
    EXPECT_TRUE(fs::is_symlink(temp / "quor-profile-link"));
    EXPECT_EQ(fs::exists(temp / "quor-profile-other" / "1.conf"), root);
}

TEST_F(SettingsTest, AbsentOrUnreadableNumbersGiveTheDefault)
{
    std::filesystem::create_directories(userFile().parent_path());
    QuorTest::write_file(userFile(), "[Options]\nSaveSettings=yes\nSaveBackups=0\nEmpty=\n");
    Settings options(L"Options");
    EXPECT_EQ(options.readInt(L"SaveSettings", 1), 1);
    EXPECT_EQ(options.readInt(L"SaveBackups", 1), 0);
    EXPECT_EQ(options.readInt(L"Empty", 5), 5);
    EXPECT_EQ(options.readInt(L"Missing", 3), 3);
    EXPECT_TRUE(options.readBinary(L"Missing").empty());
}

TEST_F(SettingsTest, ClientModeIsOnOnlyForTheNumberOneInTheMachineProfile)
{
    EXPECT_FALSE(Settings::ClientMode());

    // A user value does not count: the value is machine-wide.
    {
        Settings user;
        user.writeInt(L"ClientMode", 1);
        user.sync();
    }
    EXPECT_FALSE(Settings::ClientMode());

    // QSettings keeps what it has read of a file, so each value gets a profile folder of its own.
    auto clientModeWith = [this](const std::string& name, const std::string& text) {
        const std::filesystem::path system = m_dir.path() / name;
        std::filesystem::create_directories(system / "ORBAX");
        QuorTest::write_file(system / "ORBAX" / "QUOR_Log 3.0.conf", text);
        Settings::SetProfileFolders(m_dir / "user", system);
        return Settings::ClientMode();
    };
    EXPECT_FALSE(clientModeWith("two", "[General]\nClientMode=2\n"));
    EXPECT_FALSE(clientModeWith("text", "[General]\nClientMode=on\n"));
    EXPECT_TRUE(clientModeWith("one", "[General]\nClientMode=1\n"));
}

TEST(SettingsFolders, UserFolderFollowsXdgConfigHomeAndCanBeReplaced)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test-home", 1);
    EXPECT_EQ(Settings::UserDataFolder(), std::filesystem::path("/tmp/xdg-test-home/ORBAX/QUOR_Log 3.0"));
    Settings::SetUserDataFolder("/somewhere/else");
    EXPECT_EQ(Settings::UserDataFolder(), std::filesystem::path("/somewhere/else"));
    Settings::SetUserDataFolder({});
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(SettingsFolders, ProgramFolderIsTheFolderOfTheRunningProgram)
{
    const std::filesystem::path folder = Settings::ProgramFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "config_configfile_tests"));
}

} // namespace
