#pragma once
// The user's profile and the machine-wide values of the program, kept by QSettings under the
// organisation "ORBAX" and the application "QUOR_Log 3.0" in the INI format (the native one here).
// A Settings object works on one section (group) of the user profile; an empty section is the top.
//
// Each profile is one file, "ORBAX/QUOR_Log 3.0.conf" in the profile folder, and nothing else is read:
// no organisation-wide file, no other folder. A profile file that is there but is no regular file of
// sane size (a pipe or device put there, or a link to one) is neither read nor written: reading it
// could stop or swamp the program, which instead runs on the defaults and says so (ProfileProblems).
//
// The profile's folder is reached once, whatever its name, by the checked walk every save takes (a link
// another user planted in a shared folder on the way is refused), and held open for the rest of the
// run; the file is read and saved relative to it, by the safe save, never by its name again. QSettings
// itself works on a private copy of the file.
//
// Two runs may keep one profile open. A run saves only the values it changed itself: writing a value
// that only repeats what the run read (or last wrote) of a key it never changed leaves the profile's
// value as it is, so that the values a run reads at its start and writes back at its end keep what
// another run saved in between; the default read for a value that was not there is saved only where
// no other run has saved one meanwhile. Where both runs changed one value, the last to save wins. A user's runs
// lock the profile while they save it, with a lock no other user can take; the machine-wide profile is
// only read, and takes none.
//
// Tests (and anyone else who must not touch the real profile) move the profile folders with
// SetProfileFolders and the application-data and program folders with SetUserDataFolder and
// SetProgramFolder before making any Settings object.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/SafeFile.h"

class QSettings;
class QVariant;

namespace ORBAX_Platform {

class HeldProfile;

class Settings {
public:
    static const char* const Organisation; // "ORBAX"
    static const char* const Application;  // "QUOR_Log 3.0"

    explicit Settings(const std::wstring& section = std::wstring());
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const std::wstring& section() const { return m_section; }
    bool contains(const std::wstring& key) const;

    // Each read answers the default when the profile holds no value under the key, or one that does
    // not parse as the kind asked for.
    std::wstring readString(const std::wstring& key, const std::wstring& defaultValue) const;
    int readInt(const std::wstring& key, int defaultValue) const;
    // Binary values (window placement, custom colours); empty when absent.
    std::vector<std::uint8_t> readBinary(const std::wstring& key) const;

    // A string holding a file name that is not UTF-8 (see wide_from_name) is kept as its bytes and
    // reads back as the same string.
    void writeString(const std::wstring& key, const std::wstring& value);
    void writeInt(const std::wstring& key, int value);
    void writeBinary(const std::wstring& key, const std::vector<std::uint8_t>& value);
    void remove(const std::wstring& key);
    // Makes the next write or removal of `key` this run's own change, saved even where it repeats what the
    // run read: for a record kept over several keys (a list), which a run merges with what the profile
    // holds now and writes whole.
    void claim(const std::wstring& key);

    // Writes pending changes to disk, over what other runs have saved since; false when the profile
    // could not be written.
    bool sync();

    // The machine-wide "ClientMode" value (system scope, same organisation and application): on
    // only when it holds the number 1.
    static bool ClientMode();

    // Where the user and system profiles are kept; empty paths restore the system's defaults
    // ($XDG_CONFIG_HOME or ~/.config, and the first of $XDG_CONFIG_DIRS or /etc/xdg). Forgets the
    // problems met so far.
    static void SetProfileFolders(const std::filesystem::path& userFolder, const std::filesystem::path& systemFolder);

    // The most of a profile file that is read: far above any real one, which holds a few kilobytes.
    static constexpr std::size_t MaxProfileBytes = std::size_t(1) << 20;
    // A profile file left alone, and why: NotRegular, TooLarge, or Failed where it or its folder could not
    // be reached or read, `code` holding the system's error (EACCES for a link refused on the way). Or,
    // `unlocked`, a profile read and saved without the lock that keeps this user's runs from saving it at
    // once: there could be no lock of the user's own beside it, and another program held its folder's
    // for longer than the wait.
    //
    // Or, `unsaved`, a profile that a save of changes this run made itself could not write: `save` holds
    // why where the safe save failed (`save.ok` false), else `outcome` and `code`.
    struct ProfileProblem {
        std::filesystem::path file;
        FileRead outcome;
        int code = 0;
        bool unlocked = false;
        bool unsaved = false;
        SafeSaveResult save;
    };
    // Each profile file left alone so far, once.
    static std::vector<ProfileProblem> ProfileProblems();
    // Told, once per profile file and run, of the first save of the run's own changes that could not be
    // written (a full disk, a folder made read-only): the changes stay in the run's copy, and a later
    // save that can write takes them along. Made outside the profile's lock; empty to tell no one.
    static void SetUnsavedReport(std::function<void(const ProfileProblem&)> report);

    // How long a save waits for a profile's lock where it cannot be the user's own (2 s unless set).
    static void SetLockWait(std::chrono::milliseconds bound);

    // Removes from `folder` the private copy folders ("quor-profile-...") of this user's runs that have
    // ended without removing them (killed by a signal); each run does so at its start in the runtime
    // and temporary folders. A live run's folder, another user's, a link and anything in such a folder
    // but files are left alone.
    static void RemoveEndedCopies(const std::filesystem::path& folder);

    // The per-user application-data folder: $XDG_CONFIG_HOME (default ~/.config) + "ORBAX/QUOR_Log 3.0",
    // unless SetUserDataFolder has named another.
    static std::filesystem::path UserDataFolder();
    static void SetUserDataFolder(const std::filesystem::path& folder);

    // The folder of the running program file, unless SetProgramFolder has named another.
    static std::filesystem::path ProgramFolder();
    static void SetProgramFolder(const std::filesystem::path& folder);

private:
    QVariant readValue(const std::wstring& key) const;
    // Tells the profile what a read of `key` found (`read`, invalid for nothing) and gave its caller.
    void noteRead(const std::wstring& key, const QVariant& read, const QVariant& given) const;
    void writeValue(const std::wstring& key, const QVariant& value); // an invalid value removes the key

    std::wstring m_section;
    std::shared_ptr<HeldProfile> m_profile;
    std::unique_ptr<QSettings> m_settings; // null for a profile left alone
    // Defaults written back for values that were not there: saved only where they still are not.
    struct FillIn;
    std::vector<FillIn> m_fillIns;
    // A value was written or removed since the last sync: only then has the profile anything to take.
    bool m_changed = false;
    // One of them was this run's own change, not a default filling a gap: a save that fails is told.
    bool m_ownChange = false;
    bool save(ProfileProblem& failure);
};

} // namespace ORBAX_Platform
