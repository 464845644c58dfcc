// The real machine's devices: disks and optical drives from sysfs, drive letters through the
// mount table, SCSI commands through SG_IO on the disk's device node when the process may open it.

#include "platform/device_machine.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/linux/udisks.h"
#include "platform/text.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <scsi/sg.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using devices::DeviceInterface;
using devices::InterfaceClass;
using devices::ScsiCommand;
using devices::ScsiResult;
using devices::StorageInfo;
using devices::StorageTarget;

// Put before each interface path built by BlockDisks, and stripped off again before Target
// compares a name against those paths.
constexpr std::string_view InterfacePrefix = "\\\\?\\";

// Reads the first line of a sysfs attribute and drops trailing blanks and newlines, since fields
// such as a SCSI vendor come padded with blanks; a file that cannot be read gives an empty string.
std::string ReadLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) {
        line.pop_back();
    }
    return line;
}

// One block device as found in sysfs, holding the values Info reports and the interface path that
// Interfaces and Target use.
struct BlockDisk {
    std::string name;  // "sdb"
    InterfaceClass kind = InterfaceClass::Disk;
    DWORD busType = BusTypeScsi;
    bool removable = false;
    std::string vendor, product, revision;
    // Stays -1 until BlockDisks numbers the disk within its class.
    LONG number = -1;
    // Derived from the device number, so each disk gets a distinct nonzero value.
    DEVINST node = 0;
    std::string path;
};

// Lowercases the text and turns blanks into underscores for the interface path, e.g. "SanDisk
// Ultra" becomes "sandisk_ultra".
std::string IdText(std::string_view text)
{
    std::string id;
    for (char c : text) {
        id.push_back(c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return id;
}

// Classifies a disk by substrings of its resolved sysfs path: a disk behind a USB controller has a
// component such as ".../usb2/2-1/...", ATA and NVMe paths count as SATA, and anything else counts
// as SCSI.
DWORD BusOf(const std::string& sysfsPath)
{
    if (sysfsPath.find("/usb") != std::string::npos) {
        return BusTypeUsb;
    }
    if (sysfsPath.find("/ata") != std::string::npos || sysfsPath.find("/nvme") != std::string::npos) {
        return BusTypeSata;
    }
    return BusTypeScsi;
}

// The physical disks and optical drives, numbered per class in name order as Windows numbers them.
std::vector<BlockDisk> BlockDisks()
{
    std::vector<BlockDisk> disks;
    std::error_code ec;
    // If /sys/block cannot be read, ec is set and the loop runs zero times, so the result is an
    // empty list.
    for (const auto& entry : fs::directory_iterator("/sys/block", ec)) {
        const fs::path device = entry.path() / "device";
        // Entries without a device link, such as loop devices, are skipped.
        if (!fs::exists(device, ec)) {
            continue;
        }
        BlockDisk disk;
        disk.name = entry.path().filename().string();
        // SCSI peripheral type 5 is the optical drive type; a missing type file reads as empty and
        // counts as a disk.
        disk.kind = ReadLine(device / "type") == "5" ? InterfaceClass::Cdrom : InterfaceClass::Disk;
        disk.busType = BusOf(fs::canonical(entry.path(), ec).string());
        disk.removable = ReadLine(entry.path() / "removable") == "1";
        disk.vendor = ReadLine(device / "vendor");
        disk.product = ReadLine(device / "model");
        disk.revision = ReadLine(device / "rev");
        unsigned major = 0, minor = 0;
        char colon = 0;
        // The dev file holds "major:minor"; the colon is read into a char and discarded.
        std::istringstream(ReadLine(entry.path() / "dev")) >> major >> colon >> minor;
        // For 8:16 this gives (8 << 20 | 16) + 1 = 8388625; the +1 keeps even 0:0 above 0, the
        // field's default.
        disk.node = (major << 20 | minor) + 1;
        disks.push_back(std::move(disk));
    }
    // Sorting by name makes the numbering repeat from scan to scan, since directory order is
    // unspecified.
    std::sort(disks.begin(), disks.end(), [](const BlockDisk& a, const BlockDisk& b) { return a.name < b.name; });
    LONG numbers[2] = {0, 0};
    for (BlockDisk& disk : disks) {
        // Each class counts on its own, so sda, sdb and sr0 become disk 0, disk 1 and cdrom 0.
        disk.number = numbers[static_cast<int>(disk.kind)]++;
        const bool cdrom = disk.kind == InterfaceClass::Cdrom;
        // E.g. a USB stick sdb with vendor "SanDisk" and model "Ultra" gets the prefix, then
        // "usbstor#disk&ven_sandisk&prod_ultra#sdb#", then the disk class's braced identifier.
        disk.path = std::string(InterfacePrefix) + (disk.busType == BusTypeUsb ? "usbstor#" : "scsi#") +
                    (cdrom ? "cdrom" : "disk") + "&ven_" + IdText(disk.vendor) + "&prod_" + IdText(disk.product) + "#" +
                    disk.name + "#" +
                    (cdrom ? "{53f56308-b6bf-11d0-94f2-00a0c91efb8b}" : "{53f56307-b6bf-11d0-94f2-00a0c91efb8b}");
    }
    return disks;
}

// One line of /proc/self/mountinfo, cut down to what the drive lookups need.
struct Mount {
    std::string point;
    std::string root;  // the folder of the file system mounted there ("/": its root)
    // The device number of the mounted file system, which DiskOfDevice resolves under
    // /sys/dev/block.
    unsigned major = 0, minor = 0;
    std::string fileSystem;
};

// Mount points in /proc/self/mountinfo encode blanks and backslashes as octal escapes.
std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            // The three digits after the backslash are read in base 8 and then skipped, so
            // "MY\040STICK" becomes "MY STICK".
            out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 3)), nullptr, 8)));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::vector<Mount> Mounts()
{
    std::vector<Mount> mounts;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    // The fields come in this order: mount id, parent id, major:minor, root, and mount point, then
    // options and optional fields up to a lone "-", then the file system type.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, numbers, root, point, field;
        fields >> id >> parent >> numbers >> root >> point;
        // The optional fields vary in number, so they are skipped by scanning for the separator,
        // not by position.
        while (fields >> field && field != "-") { }
        Mount mount;
        mount.point = Unescape(point);
        mount.root = Unescape(root);
        fields >> mount.fileSystem;
        char colon = 0;
        std::istringstream(numbers) >> mount.major >> colon >> mount.minor;
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

struct DiskPart {
    std::string disk;  // "sdb"
    DWORD partition = 0;
    std::string block;  // "sdb1", or the disk's name for a file system on the whole disk
};

// The disk (and partition number) behind a block device number.
std::optional<DiskPart> DiskOfDevice(unsigned major, unsigned minor)
{
    std::error_code ec;
    // E.g. 8:17 resolves to a path ending ".../block/sdb/sdb1"; a number with no block device, as
    // for tmpfs, fails and gives nullopt.
    const fs::path block = fs::canonical("/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor), ec);
    if (ec) {
        return std::nullopt;
    }
    // A partition's directory has a partition attribute and sits inside its disk's directory, so
    // the parent's name is the disk; the "0" prefix keeps stoul from throwing on an empty read.
    if (fs::exists(block / "partition", ec)) {
        return DiskPart{block.parent_path().filename().string(),
                        static_cast<DWORD>(std::stoul("0" + ReadLine(block / "partition"))), block.filename().string()};
    }
    // A file system on the whole disk is its own block and has partition 0.
    return DiskPart{block.filename().string(), 0, block.filename().string()};
}

// The mount that holds a folder: the longest mount point that is a prefix of it (the last such
// mount wins, as it hides earlier ones).
std::optional<Mount> MountHolding(const std::string& folder)
{
    std::optional<Mount> best;
    for (const Mount& mount : Mounts()) {
        // "/" holds every folder; any other point must equal the folder or be followed in it by a
        // slash, so "/media/a" does not hold "/media/ab".
        const bool holds = folder == mount.point || mount.point == "/" ||
                           (folder.starts_with(mount.point) && folder[mount.point.size()] == '/');
        // The ">=" lets a later mount at the same point replace an earlier one, following the
        // order of the mount table.
        if (holds && (!best || mount.point.size() >= best->point.size())) {
            best = mount;
        }
    }
    return best;
}

// A disk captured when the target was made: Info reports the stored values, and Execute opens the
// device node anew for each command.
class RealTarget : public StorageTarget {
public:
    // The partition is the number from DiskOfDevice for a letter target, and 0 for a target named
    // by its interface path.
    RealTarget(BlockDisk disk, DWORD partition) : disk_(std::move(disk)), partition_(partition) { }

    std::optional<StorageInfo> Info() override
    {
        std::error_code ec;
        // Only checks that the disk still exists; the number and names are those read when the
        // target was made.
        if (!fs::exists("/sys/block/" + disk_.name, ec)) {
            return std::nullopt;
        }
        StorageInfo info;
        info.deviceType = disk_.kind == InterfaceClass::Cdrom ? FILE_DEVICE_CD_ROM : FILE_DEVICE_DISK;
        info.number = disk_.number;
        info.partition = partition_;
        info.busType = disk_.busType;
        info.removable = disk_.removable;
        info.vendor = disk_.vendor;
        info.product = disk_.product;
        info.revision = disk_.revision;
        return info;
    }

    ScsiResult Execute(ScsiCommand& command) override
    {
        const std::string device = "/dev/" + disk_.name;
        // The node is opened for each command and closed after it; every failure to open, not only
        // a refused one, is reported as access denied.
        const int fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return ScsiResult{ERROR_ACCESS_DENIED};
        }
        ScsiResult result;
        // Leaves 32 bytes of room for sense data, later cut to what the device actually wrote.
        result.sense.assign(32, 0);
        // The command bytes are copied because the request takes a non-const pointer to them.
        std::vector<BYTE> cdb(command.cdb.begin(), command.cdb.end());
        sg_io_hdr_t request{};
        request.interface_id = 'S';
        request.cmd_len = static_cast<unsigned char>(cdb.size());
        request.cmdp = cdb.data();
        // An empty buffer means no data phase, whatever dataIn says.
        request.dxfer_direction =
            command.data.empty() ? SG_DXFER_NONE : (command.dataIn ? SG_DXFER_FROM_DEV : SG_DXFER_TO_DEV);
        request.dxfer_len = static_cast<unsigned>(command.data.size());
        request.dxferp = command.data.empty() ? nullptr : command.data.data();
        request.mx_sb_len = static_cast<unsigned char>(result.sense.size());
        request.sbp = result.sense.data();
        // SG_IO counts in milliseconds, so each command gets ten seconds.
        request.timeout = 10000;
        const int answer = ioctl(fd, SG_IO, &request);
        close(fd);
        // An ioctl or host adapter failure means the command did not complete; a SCSI status such
        // as CHECK CONDITION is no error here and comes back in status together with its sense.
        if (answer != 0 || request.host_status != 0) {
            return ScsiResult{ERROR_IO_DEVICE};
        }
        result.status = request.status;
        result.sense.resize(request.sb_len_wr);
        if (command.dataIn) {
            // resid counts the bytes requested but not moved, e.g. a 512-byte read with resid 256
            // keeps 256 bytes; min guards against a resid above the buffer size.
            command.data.resize(command.data.size() - std::min<std::size_t>(command.data.size(), request.resid));
        }
        return result;
    }

private:
    BlockDisk disk_;
    DWORD partition_;
};

class RealDeviceMachine : public devices::DeviceMachine {
public:
    // Nothing is cached: every query rescans sysfs and the mount table.
    void Refresh() override { }
    // The proxy's work is done by this layer itself; without root only SG_IO is refused.
    bool HasProxyDriver() override { return true; }
    bool HasDiskDriver() override { return false; }

    // Rescans on every call, so the paths and numbers follow the devices present now.
    std::vector<DeviceInterface> Interfaces(InterfaceClass kind) override
    {
        std::vector<DeviceInterface> found;
        for (const BlockDisk& disk : BlockDisks()) {
            if (disk.kind == kind) {
                found.push_back({disk.path, disk.node});
            }
        }
        return found;
    }

    std::shared_ptr<StorageTarget> Target(std::u16string_view name) override
    {
        // A name like u"E:" is a drive letter; any other name must be an interface path without
        // the prefix, compared ignoring case.
        if (name.size() == 2 && name[1] == u':') {
            return LetterTarget(name[0]);
        }
        for (BlockDisk& disk : BlockDisks()) {
            if (EqualNoCase(FromAnsi(std::string_view(disk.path).substr(InterfacePrefix.size())), name)) {
                return std::make_shared<RealTarget>(std::move(disk), 0);
            }
        }
        return nullptr;
    }

    char DiskDriverLetter(std::u16string_view) override { return 0; }
    // Every mounted file system of the USB disk behind the letter goes, then the disk.
    DWORD SafeRemoval(char16_t letter) override
    {
        const auto drive = FindDrive(letter);
        // Only a drive on the USB bus is looked up; another bus, an unknown letter or a folder
        // with no resolvable device all end as ERROR_INVALID_DRIVE.
        const auto mount = drive && drive->bus == DriveBus::Usb ? MountHolding(drive->hostFolder) : std::nullopt;
        const auto part = mount ? DiskOfDevice(mount->major, mount->minor) : std::nullopt;
        if (!part) {
            return ERROR_INVALID_DRIVE;
        }
        std::vector<std::string> partitions;
        // Collects every distinct block device of the same disk in the mount table, e.g. sdb1 and
        // sdb2; a partition mounted twice is listed once.
        for (const Mount& other : Mounts()) {
            const auto otherPart = DiskOfDevice(other.major, other.minor);
            if (otherPart && otherPart->disk == part->disk &&
                std::find(partitions.begin(), partitions.end(), otherPart->block) == partitions.end()) {
                partitions.push_back(otherPart->block);
            }
        }
        return UdisksSafeRemoval(partitions);
    }

private:
    // Unlike SafeRemoval, this accepts a drive on any bus; the disk is found by the name
    // DiskOfDevice gives, and the target keeps the mount's partition number.
    static std::shared_ptr<StorageTarget> LetterTarget(char16_t letter)
    {
        auto drive = FindDrive(letter);
        if (!drive) {
            return nullptr;
        }
        auto mount = MountHolding(drive->hostFolder);
        auto part = mount ? DiskOfDevice(mount->major, mount->minor) : std::nullopt;
        if (!part) {
            return nullptr;
        }
        for (BlockDisk& disk : BlockDisks()) {
            if (disk.name == part->disk) {
                return std::make_shared<RealTarget>(std::move(disk), part->partition);
            }
        }
        return nullptr;
    }
};

// Maps Linux file system type names to the names reported for drives; any other type is
// uppercased, e.g. "ext4" becomes "EXT4".
std::u16string FileSystemName(const std::string& type)
{
    if (type == "vfat") {
        return u"FAT32";
    }
    if (type == "ntfs" || type == "ntfs3" || type == "fuseblk") {
        return u"NTFS";
    }
    if (type == "exfat") {
        return u"exFAT";
    }
    return UpperCase(FromUtf8(type));
}

}  // namespace

namespace devices {

std::unique_ptr<DeviceMachine> MakeRealDeviceMachine()
{
    return std::make_unique<RealDeviceMachine>();
}

}  // namespace devices

// Gives letters to the mounted file systems of USB disks, optical drives excluded, in mount-table
// order starting at firstLetter.
std::vector<Drive> RealUsbDrives(char16_t firstLetter)
{
    // These are pointers into disks, which lives unchanged until return, so they stay valid.
    std::map<std::string, const BlockDisk*> usbDisks;
    const std::vector<BlockDisk> disks = BlockDisks();
    for (const BlockDisk& disk : disks) {
        if (disk.busType == BusTypeUsb && disk.kind == InterfaceClass::Disk) {
            usbDisks[disk.name] = &disk;
        }
    }
    std::vector<Drive> drives;
    char16_t letter = firstLetter;
    const std::vector<Mount> mounts = Mounts();
    for (auto mount = mounts.begin(); mount != mounts.end(); ++mount) {
        auto part = DiskOfDevice(mount->major, mount->minor);
        // Skips mounts whose device is not on a USB disk or has no block directory, and every
        // mount once the letters have gone past Z.
        if (!part || !usbDisks.contains(part->disk) || letter > u'Z' || mount->root != "/") {
            continue;
        }
        // Only the file system's root, and only where no later mount hides it, is the drive.
        const bool hidden =
            std::any_of(mount + 1, mounts.end(), [&](const Mount& later) { return later.point == mount->point; });
        // A mount point whose identity reads a zero device is skipped as well.
        const FileIdentity root = FolderIdentity(mount->point);
        if (hidden || root.device == 0) {
            continue;
        }
        Drive drive;
        drive.letter = letter++;
        drive.hostFolder = mount->point;
        drive.root = root;
        // The sysfs removable flag chooses DRIVE_REMOVABLE; otherwise the drive is DRIVE_FIXED.
        drive.type = usbDisks.at(part->disk)->removable ? DRIVE_REMOVABLE : DRIVE_FIXED;
        drive.bus = DriveBus::Usb;
        // The label is the mount point's last name, e.g. "/media/x/STICK" gives "STICK".
        drive.label = FromUtf8(fs::path(mount->point).filename().string());
        drive.fileSystem = FileSystemName(mount->fileSystem);
        drives.push_back(std::move(drive));
    }
    return drives;
}

}  // namespace platform
