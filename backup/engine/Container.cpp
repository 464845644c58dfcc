/*
 * Codes a file into a container and back. The container is a fixed header, then the source in
 * blocks, then a table of two-byte stored lengths. Each block is compressed with LZO1X-1, or kept
 * raw when that saves nothing, and is enciphered when the cipher has a key. EncodeBlocks writes
 * all three parts in one pass. Decoding first runs ReadLayout, which checks header, table and
 * total length before the destination is made; DecodeBlocks then replays the blocks. CodeOnce
 * wraps either direction in source-version checks and a pending destination that is named only
 * once whole. CodeFile repeats CodeOnce through CopyByTries.
 */
#include "backup/engine/Container.h"

#include "backup/base/ScopedFile.h"
#include "backup/engine/Clprocessnotify.h"
#include "backup/engine/RunningJob.h"
#include "platform/copy_file.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Every header starts with these 16 bytes, and DecodeHeader refuses any other start.
constexpr std::array<BYTE, 16> kMagic = {'V', 'e', 'm', 'o', ' ', 'C', 'r', 'y',
                                         'p', 't', ' ', 'F', 'i', 'l', 'e', '.'};
// A fixed byte at offset 0x10, checked on read.
constexpr BYTE kMarker = 0x1A;
// LZO1X-1's worst case for one block.
constexpr std::size_t kOutputBufferSize = CONTAINER_BLOCK_SIZE + CONTAINER_BLOCK_SIZE / 64 + 16 + 3;

// What a decoded header gives the reader: the key-size code for the cipher and the source's
// length.
struct Header {
    int keySizeCode = 0;
    ULONGLONG plainSize = 0;
};

// Low byte first, and bytes beyond `bytes` are dropped: 0x1234 in two bytes is 0x34, 0x12.
void PutLe(BYTE* at, ULONGLONG value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<BYTE>(value >> (8 * i));
    }
}

ULONGLONG GetLe(const BYTE* at, int bytes)
{
    ULONGLONG value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | at[i];
    }
    return value;
}

// Layout: the 16-byte signature, the marker at 0x10, the header size (2 bytes) at 0x11, the
// key-size code (1 byte) at 0x13, the block size (4 bytes) at 0x14 and the plain size (8 bytes) at
// 0x18; the rest stays zero.
std::array<BYTE, CONTAINER_HEADER_SIZE> EncodeHeader(int keySizeCode, ULONGLONG plainSize)
{
    std::array<BYTE, CONTAINER_HEADER_SIZE> bytes{};
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    bytes[0x10] = kMarker;
    PutLe(&bytes[0x11], CONTAINER_HEADER_SIZE, 2);
    bytes[0x13] = static_cast<BYTE>(keySizeCode);
    PutLe(&bytes[0x14], CONTAINER_BLOCK_SIZE, 4);
    PutLe(&bytes[0x18], plainSize, 8);
    return bytes;
}

bool DecodeHeader(const std::array<BYTE, CONTAINER_HEADER_SIZE>& bytes, Header* header)
{
    // Header and block sizes must match this build's constants, so a container laid out with other
    // sizes is refused.
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) || bytes[0x10] != kMarker ||
        GetLe(&bytes[0x11], 2) != CONTAINER_HEADER_SIZE || GetLe(&bytes[0x14], 4) != CONTAINER_BLOCK_SIZE) {
        return false;
    }
    header->keySizeCode = bytes[0x13];
    header->plainSize = GetLe(&bytes[0x18], 8);
    // A zero plain size is refused: an empty source is stored as an empty file, and BlockCount
    // needs at least one byte.
    return header->plainSize != 0;
}

ULONGLONG BlockCount(ULONGLONG plainSize)
{
    // Rounds up: with block size B, B bytes make one block and B + 1 bytes make two.
    return (plainSize - 1) / CONTAINER_BLOCK_SIZE + 1;
}

DWORD LastErrorOr(DWORD fallback)
{
    const DWORD error = GetLastError();
    // A failed call that left no error code still reports a failure.
    return error != 0 ? error : fallback;
}

// A write that fails is the destination's failure, which failedOn then names.
DWORD WriteAll(HANDLE file, const BYTE* data, std::size_t n, platform::CopySide& failedOn)
{
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, data, static_cast<DWORD>(n), &written, nullptr);
    // A short write with no error is taken for a full disk.
    if (wrote && written == n) {
        return ERROR_SUCCESS;
    }
    failedOn = platform::CopySide::Destination;
    return wrote ? ERROR_DISK_FULL : LastErrorOr(ERROR_WRITE_FAULT);
}

// A read that returns fewer bytes than asked means the file changed under the coder.
DWORD ReadAll(HANDLE file, BYTE* data, std::size_t n)
{
    DWORD read = 0;
    if (!ReadFile(file, data, static_cast<DWORD>(n), &read, nullptr)) {
        return LastErrorOr(ERROR_READ_FAULT);
    }
    return read == n ? ERROR_SUCCESS : ERROR_HANDLE_EOF;
}

DWORD SeekTo(HANDLE file, ULONGLONG offset)
{
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, distance, nullptr, FILE_BEGIN) ? ERROR_SUCCESS : LastErrorOr(ERROR_READ_FAULT);
}

// resize zero-fills; a count too large for memory or for the vector gives false instead of an
// exception.
template <class T> bool TryAllocate(std::vector<T>* table, ULONGLONG count)
{
    try {
        table->resize(static_cast<std::size_t>(count));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

DWORD EncodeBlocks(RunningJob& job, ContainerCoder& c, HANDLE in, HANDLE out, ULONGLONG size, std::string_view pass,
                   int keySizeCode, clProcessNotify* notifier, platform::CopySide& failedOn)
{
    std::vector<BYTE> table;
    // Two table bytes per block; allocating them first means a file too large for its table fails
    // before the header is written.
    if (!TryAllocate(&table, BlockCount(size) * 2)) {
        return ERROR_NO_SYSTEM_RESOURCES;
    }
    const auto header = EncodeHeader(keySizeCode, size);
    if (const DWORD error = WriteAll(out, header.data(), header.size(), failedOn)) {
        return error;
    }
    // The header is written before SetUp and is never enciphered, and neither is the table.
    if (!c.cipher.SetUp(pass, keySizeCode, true)) {
        return ERROR_INVALID_FUNCTION;
    }
    const bool keyed = c.cipher.HasKey();
    ULONGLONG done = 0;
    for (std::size_t k = 0;; ++k) {
        const auto length = static_cast<std::size_t>(std::min<ULONGLONG>(CONTAINER_BLOCK_SIZE, size - done));
        if (const DWORD error = ReadAll(in, c.block.data(), length)) {
            return error;
        }
        lzo_uint packed = c.output.size();
        if (lzo1x_1_compress(c.block.data(), length, c.output.data(), &packed, c.work.data()) != LZO_E_OK) {
            // A compression error stores the block as it is.
            packed = length;
        }
        DWORD error = ERROR_SUCCESS;
        std::size_t stored = 0;
        // Compressed data is kept only when strictly shorter, so a stored length equal to the
        // block's plain length always means raw bytes; DecodeBlocks relies on this to skip
        // decompression.
        if (packed < length) {
            stored = packed;
            // A keyed block is enciphered into whichever buffer does not hold it, and the returned
            // length is written. The table keeps the length before enciphering, which readers
            // round up to 16.
            error = keyed ? WriteAll(out, c.block.data(), c.cipher.Encipher(c.output.data(), packed, c.block.data()),
                                     failedOn)
                          : WriteAll(out, c.output.data(), packed, failedOn);
        } else {
            stored = length;
            error = keyed ? WriteAll(out, c.output.data(), c.cipher.Encipher(c.block.data(), length, c.output.data()),
                                     failedOn)
                          : WriteAll(out, c.block.data(), length, failedOn);
        }
        if (error != ERROR_SUCCESS) {
            return error;
        }
        // 65,536 does not fit in the 16-bit entry; it wraps to 0, which readers take as the block size.
        PutLe(&table[2 * k], stored, 2);
        done += length;
        // Progress goes out after each block, and a false answer aborts the coding.
        if (!ReportContainerProgress(job, notifier, static_cast<LONGLONG>(done), static_cast<LONGLONG>(size))) {
            return ERROR_REQUEST_ABORTED;
        }
        if (done == size) {
            // The table follows the last block, which is why readers find it at the file's end.
            return WriteAll(out, table.data(), table.size(), failedOn);
        }
    }
}

// The checks that come before the destination is touched: header, table and total length. Sets
// the cipher up for the header's key-size code.
DWORD ReadLayout(ContainerCoder& c, HANDLE in, ULONGLONG fileSize, std::string_view pass, Header* header,
                 std::vector<BYTE>* table)
{
    std::array<BYTE, CONTAINER_HEADER_SIZE> bytes{};
    // A file shorter than a header is refused before any read.
    if (fileSize < CONTAINER_HEADER_SIZE) {
        return ERROR_BAD_FORMAT;
    }
    if (const DWORD error = ReadAll(in, bytes.data(), bytes.size())) {
        return error;
    }
    if (!DecodeHeader(bytes, header)) {
        return ERROR_BAD_FORMAT;
    }
    const ULONGLONG tableBytes = BlockCount(header->plainSize) * 2;
    // Header and table must both fit in the file before the table is allocated.
    if (CONTAINER_HEADER_SIZE + tableBytes > fileSize) {
        return ERROR_BAD_FORMAT;
    }
    if (!TryAllocate(table, tableBytes)) {
        return ERROR_NO_SYSTEM_RESOURCES;
    }
    // The table is the file's last tableBytes bytes.
    if (const DWORD error = SeekTo(in, fileSize - tableBytes)) {
        return error;
    }
    if (const DWORD error = ReadAll(in, table->data(), table->size())) {
        return error;
    }
    if (!c.cipher.SetUp(pass, header->keySizeCode, false)) {
        return ERROR_INVALID_FUNCTION;
    }
    const bool keyed = c.cipher.HasKey();
    // Header, table and every block's stored length, rounded up to 16 when keyed, must add up to
    // the file size exactly. For example, unkeyed with entries 100 and 0, the total is header + 4
    // + 100 + B.
    ULONGLONG expected = CONTAINER_HEADER_SIZE + tableBytes;
    for (std::size_t k = 0; k < table->size(); k += 2) {
        const ULONGLONG stored = GetLe(&(*table)[k], 2);
        const ULONGLONG length = stored == 0 ? CONTAINER_BLOCK_SIZE : stored;
        expected += keyed ? RoundUpTo16(length) : length;
    }
    return expected == fileSize ? ERROR_SUCCESS : ERROR_BAD_FORMAT;
}

DWORD DecodeBlocks(RunningJob& job, ContainerCoder& c, HANDLE in, HANDLE out, const Header& header,
                   const std::vector<BYTE>& table, clProcessNotify* notifier, platform::CopySide& failedOn)
{
    // Back to the first block after the table read.
    if (const DWORD error = SeekTo(in, CONTAINER_HEADER_SIZE)) {
        return error;
    }
    const bool keyed = c.cipher.HasKey();
    const std::size_t blocks = table.size() / 2;
    ULONGLONG done = 0;
    for (std::size_t k = 0;; ++k) {
        if (done == header.plainSize) {
            return ERROR_SUCCESS;
        }
        if (k >= blocks) {
            return ERROR_BAD_FORMAT;
        }
        const ULONGLONG entry = GetLe(&table[2 * k], 2);
        const auto stored = static_cast<std::size_t>(entry == 0 ? CONTAINER_BLOCK_SIZE : entry);
        if (keyed) {
            // A keyed block is read padded into output and deciphered into block, so both paths
            // leave the stored bytes in block.
            const std::size_t padded = RoundUpTo16(stored);
            if (const DWORD error = ReadAll(in, c.output.data(), padded)) {
                return error;
            }
            c.cipher.Decipher(c.output.data(), padded, c.block.data());
        } else if (const DWORD error = ReadAll(in, c.block.data(), stored)) {
            return error;
        }
        const auto expected =
            static_cast<std::size_t>(std::min<ULONGLONG>(CONTAINER_BLOCK_SIZE, header.plainSize - done));
        const BYTE* plain = c.block.data();
        // Equal lengths mean a raw block, as the encoder writes it; any other length must
        // decompress to exactly expected bytes.
        if (stored != expected) {
            lzo_uint unpacked = expected;
            // unpacked enters as the room allowed, which bounds the decompressor's output.
            if (lzo1x_decompress_safe(c.block.data(), stored, c.output.data(), &unpacked, nullptr) != LZO_E_OK ||
                unpacked != expected) {
                return ERROR_BAD_FORMAT;
            }
            plain = c.output.data();
        }
        if (const DWORD error = WriteAll(out, plain, expected, failedOn)) {
            return error;
        }
        done += expected;
        if (!ReportContainerProgress(job, notifier, static_cast<LONGLONG>(done),
                                     static_cast<LONGLONG>(header.plainSize))) {
            return ERROR_REQUEST_ABORTED;
        }
    }
}

// For a file the coder cannot open or make: the coder's own code, unless the disk's device failed,
// whose error says the drive may be gone (DriveLookAfter).
DWORD OwnCodeUnlessDeviceFailed(DWORD own)
{
    const DWORD error = GetLastError();
    return DriveLookAfter(error) == DriveLook::NowAndAnswering ? error : own;
}

HANDLE OpenSource(const std::u16string& path)
{
    // With read-only sharing, the open fails while another handle can write the file, and no one
    // can open it for writing while it is held.
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                       nullptr);
}

// Opens the source, runs the checks that come before the destination is touched, then writes the
// destination (nothing to write for an empty source), unnamed until it is whole, from the start with
// the source's permission bits; it gets the source's write time and then its name, replacing a file
// of that name. The source must be as it was at the open once written, or the result is
// ERROR_SHARING_VIOLATION (listed, when given, as for platform::ReadSourceVersion). On any failure
// no destination is named and one already there is left as it was, a doubted coding's too; failedOn
// names the file of the step the try came to.
template <class Check, class Write>
platform::CopyTry CodeOnce(RunningJob& job, const std::u16string& source, const std::u16string& destination,
                           const WIN32_FIND_DATAW* listed, Check& check, Write& write, platform::CopySide& failedOn)
{
    // failedOn follows the step: Source while reading and checking, Destination while making the
    // pending copy, then Source again while coding, where WriteAll switches it on a write failure.
    failedOn = platform::CopySide::Source;
    ContainerCoder* coder = job.Coder();
    if (coder == nullptr) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    ScopedFile in(OpenSource(source));
    if (!in.IsOpen()) {
        return OwnCodeUnlessDeviceFailed(ERROR_FILE_NOT_FOUND);
    }
    platform::SourceVersion version;
    if (const DWORD error = platform::ReadSourceVersion(in.Get(), listed, &version)) {
        return error;
    }
    // When decoding, this is ReadLayout, run before any destination exists, so a broken container
    // leaves the destination as it was.
    if (const DWORD error = check(*coder, in.Get(), version.size)) {
        return error;
    }
    failedOn = platform::CopySide::Destination;
    const std::unique_ptr<platform::PendingCopy> out = platform::CreatePendingCopy(destination.c_str(), version);
    if (!out) {
        return GetLastError() == ERROR_CANT_ACCESS_FILE ? ERROR_CANT_ACCESS_FILE
                                                        : OwnCodeUnlessDeviceFailed(ERROR_CANNOT_MAKE);
    }
    // Reads, and a container's format, are the source's; a write that fails says so.
    failedOn = platform::CopySide::Source;
    // An empty source writes nothing, and the destination is committed empty.
    DWORD result = version.size == 0 ? ERROR_SUCCESS : write(*coder, in.Get(), out->handle(), version.size, failedOn);
    // A source that ended early or changed while read holds no one version of the file.
    if (result == ERROR_SUCCESS || result == ERROR_HANDLE_EOF) {
        // A short read is checked as well: when the source changed, that error replaces it;
        // otherwise ERROR_HANDLE_EOF stands.
        if (const DWORD changed = platform::CheckSourceUnchanged(in.Get(), version)) {
            result = changed;
        }
    }
    // A doubted coding is not committed; the try comes back as CopyTry::AfterTick for CopyByTries
    // to handle.
    if (result == ERROR_SUCCESS && platform::DoubtedAtCheck(version)) {
        return platform::CopyTry::AfterTick(version);
    }
    // Only now does the destination get its name, and a failure here is the destination's.
    if (result == ERROR_SUCCESS && !platform::CommitPendingCopy(*out, version)) {
        failedOn = platform::CopySide::Destination;
        result = LastErrorOr(ERROR_WRITE_FAULT);
    }
    return result;
}

// CodeOnce by tries; a doubted coding's wait keeps the job answering Cancel and a removal. *failedOn
// (when given) receives the file a failure came from.
template <class Check, class Write>
DWORD CodeFile(RunningJob& job, const std::u16string& source, const std::u16string& destination,
               const WIN32_FIND_DATAW* listed, Check check, Write write, platform::CopySide* failedOn)
{
    platform::CopySide side = platform::CopySide::Source;
    // side is shared by reference with each try, so *failedOn receives the last try's side.
    const DWORD result =
        platform::CopyByTries([&] { return CodeOnce(job, source, destination, listed, check, write, side); },
                              [&job](const platform::SourceVersion&) {
                                  // While waiting between tries, the window keeps pumping, and a
                                  // Cancel ends the wait.
                                  job.PumpAtIntervals();
                                  return !JobCancelRequested(job);
                              });
    if (failedOn != nullptr) {
        *failedOn = side;
    }
    return result;
}

}  // namespace

std::unique_ptr<ContainerCoder> MakeContainerCoder()
{
    if (lzo_init() != LZO_E_OK) {
        return nullptr;
    }
    auto fresh = std::unique_ptr<ContainerCoder>(new (std::nothrow) ContainerCoder);
    // block holds one block, output holds the worst compressed size, and work holds the
    // compressor's scratch memory; any allocation failing gives null.
    if (!fresh || !fresh->cipher.Ready() || !TryAllocate(&fresh->block, CONTAINER_BLOCK_SIZE) ||
        !TryAllocate(&fresh->output, kOutputBufferSize) || !TryAllocate(&fresh->work, LZO1X_1_MEM_COMPRESS)) {
        return nullptr;
    }
    return fresh;
}

bool ReadContainerPlainSize(const std::u16string& container, LONGLONG fileSize, LONGLONG* plainSize)
{
    // An empty file is what coding an empty source leaves, so its plain size is 0 without a read.
    if (fileSize == 0) {
        *plainSize = 0;
        return true;
    }
    ScopedFile in(OpenSource(container));
    std::array<BYTE, CONTAINER_HEADER_SIZE> bytes{};
    Header header;
    // Only the header is checked here, not the table or the total length.
    if (!in.IsOpen() || ReadAll(in.Get(), bytes.data(), bytes.size()) != ERROR_SUCCESS ||
        !DecodeHeader(bytes, &header)) {
        return false;
    }
    *plainSize = static_cast<LONGLONG>(header.plainSize);
    return true;
}

DWORD EncodeContainerFile(RunningJob& job, const std::u16string& source, const std::u16string& destination,
                          std::string_view pass, int keySizeCode, clProcessNotify* notifier,
                          const WIN32_FIND_DATAW* listed, platform::CopySide* failedOn)
{
    return CodeFile(
        job, source, destination, listed, [](ContainerCoder&, HANDLE, ULONGLONG) { return DWORD{ERROR_SUCCESS}; },
        [&](ContainerCoder& coder, HANDLE in, HANDLE out, ULONGLONG size, platform::CopySide& side) {
            return EncodeBlocks(job, coder, in, out, size, pass, keySizeCode, notifier, side);
        },
        failedOn);
}

DWORD DecodeContainerFile(RunningJob& job, const std::u16string& source, const std::u16string& destination,
                          std::string_view pass, clProcessNotify* notifier, platform::CopySide* failedOn)
{
    // The check fills header and table during a try, and the write that follows in the same try
    // reads them.
    Header header;
    std::vector<BYTE> table;
    return CodeFile(
        job, source, destination, nullptr,
        [&](ContainerCoder& coder, HANDLE in, ULONGLONG size) {
            // An empty container skips the layout checks, and CodeOnce then writes nothing.
            return size == 0 ? DWORD{ERROR_SUCCESS} : ReadLayout(coder, in, size, pass, &header, &table);
        },
        [&](ContainerCoder& coder, HANDLE in, HANDLE out, ULONGLONG, platform::CopySide& side) {
            return DecodeBlocks(job, coder, in, out, header, table, notifier, side);
        },
        failedOn);
}
