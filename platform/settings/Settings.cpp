#include "platform/settings/Settings.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "platform/Numbers.h"
#include "platform/PathResolution.h"
#include "platform/SafeFile.h"

namespace ORBAX_Platform {

const char* const Settings::Organisation = "ORBAX";
const char* const Settings::Application = "QUOR_Log 3.0";

namespace {

std::mutex g_folderLock;
std::filesystem::path g_userDataFolder;
std::filesystem::path g_programFolder;
// The profile folders SetProfileFolders named; empty for the system's defaults.
std::filesystem::path g_userProfileFolder;
std::filesystem::path g_systemProfileFolder;
std::vector<Settings::ProfileProblem> g_profileProblems;
std::function<void(const Settings::ProfileProblem&)> g_unsavedReport;
// How long a save waits for a lock that others than this user's runs could hold.
std::atomic<long> g_lockWaitMs{2000};

QString toQString(const std::wstring& text) { return QString::fromStdWString(text); }

QString keyPath(const std::wstring& section, const std::wstring& key)
{
    if (section.empty())
        return toQString(key);
    return toQString(section) + QLatin1Char('/') + toQString(key);
}

std::filesystem::path defaultProfileFolder(QSettings::Scope scope)
{
    if (scope == QSettings::UserScope) {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        if (xdg && *xdg)
            return xdg;
        const char* home = std::getenv("HOME");
        return std::filesystem::path(home ? home : "") / ".config";
    }
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    if (dirs && *dirs) {
        const std::string first = std::string(dirs).substr(0, std::string(dirs).find(':'));
        if (!first.empty())
            return first;
    }
    return "/etc/xdg";
}

std::filesystem::path profileFile(QSettings::Scope scope)
{
    std::filesystem::path folder;
    {
        std::lock_guard<std::mutex> lock(g_folderLock);
        folder = scope == QSettings::UserScope ? g_userProfileFolder : g_systemProfileFolder;
    }
    if (folder.empty())
        folder = defaultProfileFolder(scope);
    return folder / Settings::Organisation / (std::string(Settings::Application) + ".conf");
}

// Keeps the problem unless one of its kind was kept for the file; true when it was kept now.
bool keepProblem(const Settings::ProfileProblem& kept)
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    if (std::any_of(g_profileProblems.begin(), g_profileProblems.end(), [&](const Settings::ProfileProblem& problem) {
            return problem.file == kept.file && problem.unlocked == kept.unlocked && problem.unsaved == kept.unsaved;
        }))
        return false;
    g_profileProblems.push_back(kept);
    return true;
}

void keepProblem(const std::filesystem::path& file, FileRead outcome, int code, bool unlocked = false)
{
    keepProblem(Settings::ProfileProblem{file, outcome, code, unlocked, false, SafeSaveResult()});
}

// `rest` below the folder held open as `folder`, as the kernel reaches it: through the descriptor,
// whatever the folder's name leads to now.
std::filesystem::path through(int folder, const std::filesystem::path& rest)
{
    return std::filesystem::path("/proc/self/fd") / std::to_string(folder) / rest;
}

// The names in `folder` that start with `prefix`, "." and ".." aside.
std::vector<std::string> namesIn(int folder, std::string_view prefix)
{
    std::vector<std::string> names;
    const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!listing) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != ".." && name.substr(0, prefix.size()) == prefix)
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

constexpr std::string_view CopyFolderPrefix = "quor-profile-";
// The file in a copy folder that its run holds locked for as long as it lives.
const char* const RunLockName = "run";

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The run's private folder (mode 0700) of the profiles' working copies, in the user's runtime folder
// or else the temporary one, removed at the end of the run. The run holds its "run" file locked until
// it ends, so that a later start can tell the folder of a run killed by a signal from a live one.
class CopyFolder {
public:
    CopyFolder()
    {
        // A TMPDIR that names no folder (one removed since it was set) leaves the system's own: without
        // a copy the run could neither read the profile nor save it.
        std::error_code unusable;
        std::string temp = std::filesystem::temp_directory_path(unusable).native();
        if (unusable)
            temp = "/tmp";
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::string bases[] = {runtime ? runtime : "", temp};
        for (const std::string& base : bases)
            if (!base.empty())
                Settings::RemoveEndedCopies(base);
        for (const std::string& base : bases)
            // A folder another start removed between its making and its lock is made anew.
            for (int tries = 0; !base.empty() && !m_fd.valid() && tries < 4; ++tries)
                if (!make(base) && m_error != EAGAIN)
                    break;
    }
    ~CopyFolder()
    {
        if (m_path.empty())
            return;
        ::unlinkat(m_fd.get(), RunLockName, 0);
        ::rmdir(m_path.c_str());
    }
    CopyFolder(const CopyFolder&) = delete;
    CopyFolder& operator=(const CopyFolder&) = delete;

    int fd() const { return m_fd.valid() ? m_fd.get() : -1; }
    int error() const { return m_error; }

private:
    bool make(const std::string& base)
    {
        std::string name = base + '/' + std::string(CopyFolderPrefix) + "XXXXXX";
        if (!::mkdtemp(name.data())) {
            m_error = errno;
            return false;
        }
        FileDescriptor folder(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        m_runLock.reset(folder.valid() ? ::openat(folder.get(), RunLockName,
                                                  O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)
                                       : -1);
        struct stat locked {};
        struct stat named {};
        if (!m_runLock.valid()) {
            m_error = errno;
            ::rmdir(name.c_str());
        } else if (::flock(m_runLock.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            m_error = EAGAIN; // another start is removing it
        } else if (::fstat(m_runLock.get(), &locked) != 0 ||
                   ::fstatat(folder.get(), RunLockName, &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(locked, named)) {
            m_error = EAGAIN; // removed already
        } else {
            // Where the system has no such locks, no start can take this one either: it stays.
            m_fd = std::move(folder);
            m_path = name;
            return true;
        }
        m_runLock.reset();
        return false;
    }

    std::string m_path;
    FileDescriptor m_fd;
    FileDescriptor m_runLock;
    int m_error = 0;
};

// What a write of `text` gives the profile. A file name that is not UTF-8 is kept as its bytes, which
// QSettings writes as they are, so that it reads back as the same name; anything else stays text, as
// every profile has it.
QVariant textValue(const std::wstring& text)
{
    std::string bytes;
    if (holds_carried_bytes(text) && name_from_wide(text, bytes))
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return toQString(text);
}

// A value as the profile keeps it, so that a number written compares equal to the same number read
// back as text. A text that is wholly a number stands for that number: a run writes back "250.000000"
// for a scale it read as "250" (a profile made by hand, or by scripts/run), which is no change of its
// own.
std::string stored(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return 'b' + value.toByteArray().toStdString();
    if (value.typeId() == QMetaType::QStringList)
        return 'l' + value.toStringList().join(QLatin1Char('\n')).toStdString();
    const std::string text = value.toString().toStdString();
    std::size_t used = 0;
    const double number = parse_double(text, &used);
    if (used > 0 && std::isfinite(number) && is_whole_number(text, used, number))
        return 'n' + format_shortest(number);
    return 's' + text;
}

} // namespace

// A profile file whose folder was reached once, by the checked walk that every save takes, and is held
// open for the rest of the run: nothing looks its name up again, so a folder swapped for a link later
// (another user's, in a folder open to everyone) sends no read or write elsewhere. Where folders on
// the way are missing, the deepest one there is held and the rest made below it at the first save.
//
// QSettings reads and writes a working copy in the private folder and never the profile itself: it
// would write by name, through any link. What it writes there is saved to the profile by the safe save,
// relative to the folder held; what another run saves to the profile is put in the copy for it to read.
class HeldProfile {
public:
    HeldProfile(const std::filesystem::path& file, int copies, unsigned number)
        : file(file), name(file.filename().native()), lockName('.' + name + ".lock"), copies(copies),
          copyName(std::to_string(number) + ".conf")
    {
        std::filesystem::path folder = file.parent_path();
        for (;;) {
            if (folder.empty())
                folder = ".";
            WalkedPath walked = walk_path(folder / ".");
            if (walked.error == 0) {
                held = std::move(walked.folder);
                return;
            }
            const std::filesystem::path last = folder.filename();
            error = walked.error;
            if (error != ENOENT || last.empty() || last == "." || last == "..")
                return;
            missing.insert(missing.begin(), last.native());
            folder = folder.parent_path();
        }
    }
    ~HeldProfile()
    {
        ::unlinkat(copies, copyName.c_str(), 0);
        ::unlinkat(copies, (copyName + ".lock").c_str(), 0);
    }
    HeldProfile(const HeldProfile&) = delete;
    HeldProfile& operator=(const HeldProfile&) = delete;

    const std::filesystem::path file; // as named, for messages
    FileDescriptor held;
    std::vector<std::string> missing; // folders still to make below the one held, outermost first
    const std::string name;
    const std::string lockName; // the user's own lock beside the file
    int error = 0;              // why the folder could not be reached (ENOENT: not there)
    const int copies;
    const std::string copyName;
    // What the copy holds since this run last put it there or saved it.
    std::string copied;
    bool copyThere = false;
    // A lock that others held once for longer than the wait is not waited for again in this run.
    bool waitedOut = false;
    // Why the last save failed: the safe save's result where it failed, else the read's outcome or the
    // system's error.
    Settings::ProfileProblem failure;

    bool failed(FileRead outcome, int code, const SafeSaveResult& save = SafeSaveResult())
    {
        failure = {file, outcome, code, false, true, save};
        return false;
    }

    // What this run knows of a value: the one its first read gave (the default for none) or its last
    // write, whether the profile held one then, and whether this run has changed it.
    struct Known {
        bool there = false;
        std::string value;
        bool changed = false;
    };
    std::mutex knownLock;
    std::map<QString, Known> known; // by section and key

    void noteRead(const QString& key, bool there, const QVariant& given)
    {
        std::lock_guard<std::mutex> lock(knownLock);
        known.try_emplace(key, Known{there, stored(given), false});
    }
    // What a write of `value` (none: a removal) is. A repeat of what this run knew of a value it has not
    // changed is no change of its own: written, it would undo what another run has saved since (a run
    // writes back at its end all the values it read at its start, or their defaults). The default of a
    // value that was not there only fills the gap, where no other run has filled it meanwhile.
    enum class Write { Change, Repeat, FillIn };
    Write takesWrite(const QString& key, const QVariant& value)
    {
        const Known now{value.isValid(), value.isValid() ? stored(value) : std::string(), true};
        std::lock_guard<std::mutex> lock(knownLock);
        const auto [entry, first] = known.try_emplace(key, now);
        if (first)
            return Write::Change;
        const Known& was = entry->second;
        if (!was.changed && !now.there && !was.there)
            return Write::Repeat;
        if (!was.changed && now.there && was.value == now.value)
            return was.there ? Write::Repeat : Write::FillIn;
        entry->second = now;
        return Write::Change;
    }

    void claim(const QString& key)
    {
        std::lock_guard<std::mutex> lock(knownLock);
        if (const auto entry = known.find(key); entry != known.end())
            entry->second.changed = true;
    }

    std::filesystem::path profileName() const
    {
        std::filesystem::path rest;
        for (const std::string& folder : missing)
            rest /= folder;
        return through(held.get(), rest / name);
    }
};

namespace {

struct Profiles {
    CopyFolder copies; // declared first, so that it goes last, once the copies are gone
    std::mutex lock;
    std::map<std::string, std::shared_ptr<HeldProfile>> held; // by the file's name
    unsigned made = 0;
    long stamp = 0;
};

Profiles& profiles()
{
    static Profiles all;
    return all;
}

// Makes the folders missing below the one held.
bool makeFolders(HeldProfile& profile)
{
    while (!profile.missing.empty()) {
        const std::string& folder = profile.missing.front();
        if (::mkdirat(profile.held.get(), folder.c_str(), 0777) != 0 && errno != EEXIST)
            return profile.failed(FileRead::Failed, errno);
        WalkedPath made = walk_path(through(profile.held.get(), std::filesystem::path(folder) / "."));
        if (made.error != 0)
            return profile.failed(FileRead::Failed, made.error);
        profile.held = std::move(made.folder);
        profile.missing.erase(profile.missing.begin());
    }
    return true;
}

// Takes `fd`'s lock within `bound`; false when others hold it longer.
bool lockWithin(int fd, std::chrono::milliseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Another run of this user that saves the same profile waits until this one has read and saved it.
// The lock is a file of the user's own beside the profile that no one else may open, so that no other
// user can make a start or a save wait. Where there can be no such file (a folder the user cannot write
// to, or a file of that name that is not the user's own and private), the folder is locked instead, for
// a bounded time: past it the run goes on without the lock and says so once.
class ProfileLock {
public:
    explicit ProfileLock(HeldProfile& profile)
    {
        // No folder, no profile to save over: the first save makes the folders and then locks.
        if (!profile.missing.empty())
            return;
        FileDescriptor own(::openat(profile.held.get(), profile.lockName.c_str(),
                                    O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        struct stat info {};
        if (own.valid() && ::fstat(own.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            (info.st_mode & 077) == 0) {
            while (::flock(own.get(), LOCK_EX) != 0 && errno == EINTR) {
            }
            m_fd = std::move(own);
            return;
        }
        m_fd.reset(::openat(profile.held.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const int code = m_fd.valid() ? EWOULDBLOCK : errno;
        const long bound = profile.waitedOut ? 0 : g_lockWaitMs.load();
        if (m_fd.valid() && lockWithin(m_fd.get(), std::chrono::milliseconds(bound)))
            return;
        profile.waitedOut = true;
        keepProblem(profile.file, FileRead::Failed, code, true);
    }

private:
    FileDescriptor m_fd;
};

// A whole file, at most MaxProfileBytes of it, that may be missing (`there` false).
FileRead readWhole(const std::filesystem::path& name, std::string& bytes, bool& there, int& code)
{
    const FileRead read = read_regular_file(name, Settings::MaxProfileBytes, bytes, code);
    there = read == FileRead::Read;
    return read == FileRead::Failed && code == ENOENT ? FileRead::Read : read;
}

// Puts `bytes` in the copy (or takes it away) with a modification time of its own, by which QSettings,
// which goes by size and time, sees that it has changed.
bool writeCopy(HeldProfile& profile, const std::string& bytes, bool there)
{
    if (!there)
        return ::unlinkat(profile.copies, profile.copyName.c_str(), 0) == 0 || errno == ENOENT ||
               profile.failed(FileRead::Failed, errno);
    const FileDescriptor out(::openat(profile.copies, profile.copyName.c_str(),
                                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid())
        return profile.failed(FileRead::Failed, errno);
    int code = 0;
    if (!write_all(out.get(), bytes.data(), bytes.size(), code))
        return profile.failed(FileRead::Failed, code);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {++profiles().stamp, 0}};
    return ::futimens(out.get(), times) == 0 || profile.failed(FileRead::Failed, errno);
}

// Saves `bytes` as the profile, making the folders missing below the one held first.
bool saveProfile(HeldProfile& profile, const std::string& bytes)
{
    if (!makeFolders(profile))
        return false;
    const SafeSaveResult saved = save_file_safely(profile.profileName(), bytes);
    return saved.ok || profile.failed(FileRead::Failed, 0, saved);
}

// Brings the copy and the profile together: what QSettings has written to the copy since is saved as
// the profile, else what the profile holds now (another run's save) is put in the copy. False where the
// profile is no regular file of sane size, or cannot be read or saved; the profile is then left alone
// and the problem kept.
bool settle(HeldProfile& profile)
{
    std::string bytes;
    bool there = false;
    int code = 0;
    const FileRead read = readWhole(profile.profileName(), bytes, there, code);
    if (read != FileRead::Read) {
        keepProblem(profile.file, read, read == FileRead::Failed ? code : 0);
        return profile.failed(read, read == FileRead::Failed ? code : 0);
    }
    std::string copy;
    bool copyThere = false;
    if (const FileRead copyRead = readWhole(through(profile.copies, profile.copyName), copy, copyThere, code);
        copyRead != FileRead::Read)
        return profile.failed(copyRead, code);
    if (copyThere != profile.copyThere || copy != profile.copied) {
        if (!saveProfile(profile, copy))
            return false;
        bytes.swap(copy);
        there = true;
    } else if ((there != profile.copyThere || bytes != profile.copied) && !writeCopy(profile, bytes, there)) {
        return false;
    }
    profile.copied.swap(bytes);
    profile.copyThere = there;
    return true;
}

// The profile of `scope`, read into its copy, and the copy's QSettings; null (the problem kept for
// ProfileProblems) where the profile's folder cannot be reached or held, or its file is no regular file
// of sane size. A profile that is not there yet gives the defaults; the machine's, only read, nothing.
std::unique_ptr<QSettings> openProfile(QSettings::Scope scope, std::shared_ptr<HeldProfile>& held)
{
    const std::filesystem::path file = profileFile(scope);
    Profiles& all = profiles();
    std::lock_guard<std::mutex> lock(all.lock);
    if (all.copies.fd() < 0) {
        keepProblem(file, FileRead::Failed, all.copies.error());
        return nullptr;
    }
    std::shared_ptr<HeldProfile>& slot = all.held[file.native()];
    if (!slot)
        slot = std::make_shared<HeldProfile>(file, all.copies.fd(), all.made++);
    HeldProfile& profile = *slot;
    // Missing folders are looked for below the one held, at each read, and made at the first save.
    if (profile.error != 0 && profile.error != ENOENT) {
        keepProblem(file, FileRead::Failed, profile.error);
        return nullptr;
    }
    // The machine's profile is only read, and a read needs no lock: the saves replace the file whole.
    std::optional<ProfileLock> locked;
    if (scope == QSettings::UserScope)
        locked.emplace(profile);
    if (!settle(profile) || (scope == QSettings::SystemScope && !profile.copyThere))
        return nullptr;
    held = slot;
    return std::make_unique<QSettings>(QFile::decodeName(through(all.copies.fd(), profile.copyName).c_str()),
                                       QSettings::IniFormat);
}

} // namespace

struct Settings::FillIn {
    QString key;
    QVariant value;
};

Settings::Settings(const std::wstring& section)
    : m_section(section), m_settings(openProfile(QSettings::UserScope, m_profile))
{
}

Settings::~Settings()
{
    // QSettings would write what is pending to the copy alone. One only read has nothing to write.
    if (m_changed)
        sync();
}

bool Settings::contains(const std::wstring& key) const
{
    return m_settings && m_settings->contains(keyPath(m_section, key));
}

QVariant Settings::readValue(const std::wstring& key) const
{
    return m_settings ? m_settings->value(keyPath(m_section, key)) : QVariant();
}

void Settings::noteRead(const std::wstring& key, const QVariant& read, const QVariant& given) const
{
    if (m_settings)
        m_profile->noteRead(keyPath(m_section, key), read.isValid(), given);
}

void Settings::writeValue(const std::wstring& key, const QVariant& value)
{
    if (!m_settings)
        return;
    const QString path = keyPath(m_section, key);
    const HeldProfile::Write write = m_profile->takesWrite(path, value);
    if (write == HeldProfile::Write::Repeat)
        return;
    m_changed = true;
    m_ownChange = m_ownChange || write == HeldProfile::Write::Change;
    if (write == HeldProfile::Write::FillIn)
        m_fillIns.push_back({path, value});
    else if (value.isValid())
        m_settings->setValue(path, value);
    else
        m_settings->remove(path);
}

std::wstring Settings::readString(const std::wstring& key, const std::wstring& defaultValue) const
{
    const QVariant value = readValue(key);
    std::wstring text = defaultValue;
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        text = wide_from_name(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } else if (value.isValid() && value.canConvert<QString>()) {
        text = value.toString().toStdWString();
    }
    noteRead(key, value, textValue(text));
    return text;
}

int Settings::readInt(const std::wstring& key, int defaultValue) const
{
    const QVariant value = readValue(key);
    // The ini backend keeps every value as text: anything that is not a whole number is no value.
    bool ok = false;
    const int number = value.isValid() ? value.toString().trimmed().toInt(&ok) : 0;
    noteRead(key, value, ok ? number : defaultValue);
    return ok ? number : defaultValue;
}

std::vector<std::uint8_t> Settings::readBinary(const std::wstring& key) const
{
    const QVariant value = readValue(key);
    const QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
    noteRead(key, value, bytes);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void Settings::writeString(const std::wstring& key, const std::wstring& value) { writeValue(key, textValue(value)); }

void Settings::writeInt(const std::wstring& key, int value) { writeValue(key, value); }

void Settings::writeBinary(const std::wstring& key, const std::vector<std::uint8_t>& value)
{
    writeValue(key, QByteArray(reinterpret_cast<const char*>(value.data()), static_cast<qsizetype>(value.size())));
}

void Settings::remove(const std::wstring& key) { writeValue(key, QVariant()); }

void Settings::claim(const std::wstring& key)
{
    if (m_settings)
        m_profile->claim(keyPath(m_section, key));
}

bool Settings::sync()
{
    if (!m_settings)
        return false;
    ProfileProblem failure;
    if (save(failure))
        return true;
    // Told once the profile's lock is let go: the report may show a window, whose events may read the
    // profile again.
    std::function<void(const ProfileProblem&)> report;
    if (m_ownChange && keepProblem(failure)) {
        std::lock_guard<std::mutex> lock(g_folderLock);
        report = g_unsavedReport;
    }
    if (report)
        report(failure);
    return false;
}

bool Settings::save(ProfileProblem& failure)
{
    std::lock_guard<std::mutex> lock(profiles().lock);
    const auto failed = [&] {
        failure = m_profile->failure;
        return false;
    };
    // A profile whose folders are not there yet gets them before its lock, which is kept in them.
    if (m_changed && !makeFolders(*m_profile))
        return failed();
    const ProfileLock locked(*m_profile);
    // Another run's save is read first, so that QSettings writes what is pending over it.
    if (!settle(*m_profile))
        return failed();
    m_settings->sync();
    // The gaps still open once another run's save has been read in are filled.
    bool filled = false;
    for (const FillIn& gap : m_fillIns)
        if (!m_settings->contains(gap.key)) {
            m_settings->setValue(gap.key, gap.value);
            filled = true;
        }
    if (filled)
        m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        m_profile->failed(FileRead::Failed, EIO);
    if (m_settings->status() != QSettings::NoError || !settle(*m_profile))
        return failed();
    m_changed = false;
    m_ownChange = false;
    m_fillIns.clear();
    return true;
}

bool Settings::ClientMode()
{
    std::shared_ptr<HeldProfile> held;
    const auto machine = openProfile(QSettings::SystemScope, held);
    const QVariant value = machine ? machine->value(QStringLiteral("ClientMode")) : QVariant();
    if (!value.isValid())
        return false;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok && number == 1;
}

void Settings::SetProfileFolders(const std::filesystem::path& userFolder, const std::filesystem::path& systemFolder)
{
    {
        // Folders named anew are reached anew; a Settings object still open keeps the one it has.
        std::lock_guard<std::mutex> lock(profiles().lock);
        profiles().held.clear();
    }
    std::lock_guard<std::mutex> lock(g_folderLock);
    g_userProfileFolder = userFolder;
    g_systemProfileFolder = systemFolder;
    g_profileProblems.clear();
    // QSettings objects made elsewhere by scope (a test's own) see the same files.
    auto folderOf = [](const std::filesystem::path& folder, QSettings::Scope scope) {
        return QFile::decodeName(
            QByteArray::fromStdString((folder.empty() ? defaultProfileFolder(scope) : folder).native()));
    };
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folderOf(userFolder, QSettings::UserScope));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folderOf(systemFolder, QSettings::SystemScope));
}

void Settings::SetUnsavedReport(std::function<void(const ProfileProblem&)> report)
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    g_unsavedReport = std::move(report);
}

void Settings::SetLockWait(std::chrono::milliseconds bound) { g_lockWaitMs = static_cast<long>(bound.count()); }

void Settings::RemoveEndedCopies(const std::filesystem::path& folder)
{
    const FileDescriptor base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base.valid())
        return;
    for (const std::string& name : namesIn(base.get(), CopyFolderPrefix)) {
        const FileDescriptor copies(
            ::openat(base.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!copies.valid() || ::fstat(copies.get(), &info) != 0 || info.st_uid != ::geteuid())
            continue;
        // A folder without the run's lock file is one being made, or an older program's: left alone.
        const FileDescriptor runLock(
            ::openat(copies.get(), RunLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat lockInfo {};
        if (!runLock.valid() || ::fstat(runLock.get(), &lockInfo) != 0 || !S_ISREG(lockInfo.st_mode) ||
            ::flock(runLock.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        for (const std::string& file : namesIn(copies.get(), ""))
            if (file != RunLockName)
                ::unlinkat(copies.get(), file.c_str(), 0);
        ::unlinkat(copies.get(), RunLockName, 0);
        struct stat named {};
        if (::fstatat(base.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, info))
            ::unlinkat(base.get(), name.c_str(), AT_REMOVEDIR);
    }
}

std::vector<Settings::ProfileProblem> Settings::ProfileProblems()
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    return g_profileProblems;
}

std::filesystem::path Settings::UserDataFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_folderLock);
        if (!g_userDataFolder.empty())
            return g_userDataFolder;
    }
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home ? home : "") / ".config";
    }
    return base / Organisation / Application;
}

void Settings::SetUserDataFolder(const std::filesystem::path& folder)
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    g_userDataFolder = folder;
}

std::filesystem::path Settings::ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_folderLock);
        if (!g_programFolder.empty())
            return g_programFolder;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error);
    return program.parent_path();
}

void Settings::SetProgramFolder(const std::filesystem::path& folder)
{
    std::lock_guard<std::mutex> lock(g_folderLock);
    g_programFolder = folder;
}

} // namespace ORBAX_Platform
