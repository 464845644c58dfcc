/*
 * Keeps each file's DOS bits in one of three stores, chosen per device. A device starts on the
 * extended attribute; the first ENOTSUP or EOPNOTSUPP there moves it for good, through
 * FallBackFrom, to the FAT byte (vfat) or to an in-memory map keyed by device and inode. Every
 * read and write asks StoreOf first, so a device that has fallen back is not asked for extended
 * attributes again. All the shared state sits in one registry behind one mutex.
 */
#include "platform/dos_attributes.h"

#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <map>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kXattrName = "user.DOSATTRIB";
// Only these bits go into the FAT byte. ReadFat masks the rest away, and WriteFat leaves them as
// they were.
constexpr DWORD kFatBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// A device absent from storeOfDevice uses ExtendedAttribute, so only devices that refused extended
// attributes are recorded.
enum class Store { ExtendedAttribute, Fat, Process };

// storeOfDevice holds only devices that fell back. fatOfMount caches the file system type by mount
// number. processBits holds only non-default bits, because a default value erases its entry.
struct Registry {
    std::mutex mutex;
    std::map<dev_t, Store> storeOfDevice;
    std::map<std::uint64_t, bool> fatOfMount;
    std::map<std::pair<dev_t, ino_t>, DWORD> processBits;
};

// A function-local static, so it is built on first use, and its initialisation is thread-safe
// under C++11.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

Store StoreOf(dev_t device)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.storeOfDevice.find(device);
    return found == registry.storeOfDevice.end() ? Store::ExtendedAttribute : found->second;
}

// Once this is true, WriteStoredAttributesOfNewFile cannot skip reading the identity, since the
// new file's device might be one that fell back.
bool SomeDeviceRefusedExtendedAttributes()
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return !registry.storeOfDevice.empty();
}

// Called when the file system refused extended attributes: vfat keeps the bits itself.
Store FallBackFrom(dev_t device, int fd)
{
    // When fd is -1 (the open failed), fstatfs fails and OnFatFileSystem answers false, so the
    // device goes to Process. Mount 0 keeps the answer out of the mount cache.
    const Store store = OnFatFileSystem(fd, 0) ? Store::Fat : Store::Process;
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.storeOfDevice[device] = store;
    return store;
}

bool RefusesExtendedAttributes(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}

class ScopedFd {
public:
    explicit ScopedFd(int fd) : fd_(fd) { }
    ~ScopedFd()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// O_NOFOLLOW makes a symlink fail instead of being followed, and O_NONBLOCK keeps the open of a
// FIFO from blocking.
int OpenForAttributes(const std::string& hostPath)
{
    return ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// getxattrat (Linux 6.13) reads relative to the open folder, without a lookup of the whole path.
ssize_t GetAttributeAt(int dirFd, const char* name, const std::string& hostPath, char* value, std::size_t size)
{
#if defined(__x86_64__)
    constexpr long kGetXattrAt = 464;
    struct XattrArgs {
        std::uint64_t value;
        std::uint32_t size;
        std::uint32_t flags;
    };
    // After the first ENOSYS the system call is not tried again in this process. The relaxed order
    // at worst costs a few extra tries on other threads.
    static std::atomic<bool> available{true};
    if (available.load(std::memory_order_relaxed)) {
        XattrArgs args{reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0};
        const long result = ::syscall(kGetXattrAt, dirFd, name, AT_SYMLINK_NOFOLLOW, kXattrName, &args, sizeof args);
        // Any result other than ENOSYS, an error such as ENODATA included, is returned with errno
        // as the call set it.
        if (result >= 0 || errno != ENOSYS) {
            return result;
        }
        available.store(false, std::memory_order_relaxed);
    }
#else
    (void)dirFd;
    (void)name;
#endif
    // Falls back to a lookup of the whole path that still does not follow a final symlink.
    return ::lgetxattr(hostPath.c_str(), kXattrName, value, size);
}

// Trailing NULs are trimmed first: "0x22\0" of length 5 becomes "0x22", which yields 0x22. "0x"
// alone, any trailing garbage, or a value too large for a DWORD gives nullopt.
std::optional<DWORD> ParseStored(const char* text, ssize_t length)
{
    std::string_view value(text, static_cast<std::size_t>(length));
    while (!value.empty() && value.back() == '\0') {
        value.remove_suffix(1);
    }
    if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) {
        return std::nullopt;
    }
    DWORD bits = 0;
    const auto [end, error] = std::from_chars(value.data() + 2, value.data() + value.size(), bits, 16);
    if (error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return bits;
}

std::optional<DWORD> ReadFat(int fd)
{
    __u32 fat = 0;
    if (fd < 0 || ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &fat) != 0) {
        return std::nullopt;
    }
    return static_cast<DWORD>(fat) & kFatBits;
}

// Reads the byte, replaces only the kFatBits, and writes it back, so read-only and the other FAT
// bits survive. Bits outside kFatBits are dropped.
bool WriteFat(int fd, DWORD bits)
{
    __u32 fat = 0;
    if (fd < 0 || ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &fat) != 0) {
        return false;
    }
    fat = (fat & ~static_cast<__u32>(kFatBits)) | (bits & kFatBits);
    return ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &fat) == 0;
}

std::optional<DWORD> ReadProcess(FileIdentity id)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.processBits.find({id.device, id.inode});
    if (found == registry.processBits.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Erasing on the default keeps processBits empty unless some file has non-default bits, which is
// what KeepsAttributesInProcess reports.
void WriteProcess(FileIdentity id, DWORD bits, bool isDefault)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (isDefault) {
        registry.processBits.erase({id.device, id.inode});
    } else {
        registry.processBits[{id.device, id.inode}] = bits;
    }
}

DWORD DefaultBits(bool isFolder)
{
    return isFolder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
}

// 16 chars are enough for "0x" plus at most 8 hex digits of a 32-bit value. to_chars writes lower
// case, so 0x22 gives "0x22".
std::string StoredText(DWORD bits)
{
    char text[16] = "0x";
    const auto [end, error] = std::to_chars(text + 2, text + sizeof text, bits, 16);
    return std::string(text, end);
}

}  // namespace

// An error that is not a refusal, for example ENODATA when nothing is stored, gives nullopt. A
// refusal switches the device and reads from the new store in this same call.
std::optional<DWORD> ReadStoredAttributes(int dirFd, const char* name, const std::string& hostPath, FileIdentity id)
{
    Store store = StoreOf(id.device);
    if (store == Store::ExtendedAttribute) {
        char text[64];
        const ssize_t length = GetAttributeAt(dirFd, name, hostPath, text, sizeof text);
        if (length >= 0) {
            return ParseStored(text, length);
        }
        if (!RefusesExtendedAttributes(errno)) {
            return std::nullopt;
        }
        // The file is opened only to test its file system type. If the open fails, the device
        // falls to Process.
        const ScopedFd opened(OpenForAttributes(hostPath));
        store = FallBackFrom(id.device, opened.get());
    }
    if (store == Store::Fat) {
        const ScopedFd opened(OpenForAttributes(hostPath));
        return ReadFat(opened.get());
    }
    return ReadProcess(id);
}

std::optional<DWORD> ReadStoredAttributes(int fd, FileIdentity id)
{
    Store store = StoreOf(id.device);
    if (store == Store::ExtendedAttribute) {
        char text[64];
        const ssize_t length = ::fgetxattr(fd, kXattrName, text, sizeof text);
        if (length >= 0) {
            return ParseStored(text, length);
        }
        if (!RefusesExtendedAttributes(errno)) {
            return std::nullopt;
        }
        store = FallBackFrom(id.device, fd);
    }
    return store == Store::Fat ? ReadFat(fd) : ReadProcess(id);
}

// The default is stored by removing the attribute, so a file with only archive carries nothing.
bool WriteStoredAttributes(int fd, FileIdentity id, DWORD bits, bool isFolder)
{
    const bool isDefault = bits == DefaultBits(isFolder);
    Store store = StoreOf(id.device);
    if (store == Store::ExtendedAttribute) {
        const std::string text = StoredText(bits);
        const int result =
            isDefault ? ::fremovexattr(fd, kXattrName) : ::fsetxattr(fd, kXattrName, text.data(), text.size(), 0);
        // ENODATA on the removal means nothing was stored, which already stands for the default.
        if (result == 0 || (isDefault && errno == ENODATA)) {
            return true;
        }
        if (!RefusesExtendedAttributes(errno)) {
            return false;
        }
        store = FallBackFrom(id.device, fd);
    }
    if (store == Store::Fat) {
        return WriteFat(fd, bits);
    }
    WriteProcess(id, bits, isDefault);
    return true;
}

bool WriteStoredAttributesOfNewFile(int fd, DWORD bits)
{
    // A fresh file has nothing stored, so the default needs no write here. The direct fsetxattr is
    // tried only while no device has fallen back, because the file's device is unknown until
    // fstat.
    if (!SomeDeviceRefusedExtendedAttributes() && bits != DefaultBits(false)) {
        const std::string text = StoredText(bits);
        if (::fsetxattr(fd, kXattrName, text.data(), text.size(), 0) == 0) {
            return true;
        }
        if (!RefusesExtendedAttributes(errno)) {
            return false;
        }
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        return false;
    }
    // A new file is never a folder here, so its default is archive.
    return WriteStoredAttributes(fd, {info.st_dev, info.st_ino}, bits, false);
}

// Writing the default through WriteProcess erases the entry.
void ForgetStoredAttributes(FileIdentity id)
{
    WriteProcess(id, 0, true);
}

bool KeepsAttributesInProcess()
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return !registry.processBits.empty();
}

bool OnFatFileSystem(int fd, std::uint64_t mount)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // A mount of unknown number is never kept, so never found.
    if (const auto found = registry.fatOfMount.find(mount); found != registry.fatOfMount.end()) {
        return found->second;
    }
    struct statfs fs { };
    if (::fstatfs(fd, &fs) != 0) {
        return false;
    }
    const bool fat = fs.f_type == MSDOS_SUPER_MAGIC;
    if (mount != 0) {
        registry.fatOfMount[mount] = fat;
    }
    return fat;
}

}  // namespace platform
