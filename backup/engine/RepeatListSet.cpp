/*
 * Keeps each run folder's repeat list in memory so that the copies its lines name can be found,
 * removed or repointed, and the list is written back only when it changed. Load reads the list
 * once. It splits each line into an interned folder number and a name kept in one shared buffer,
 * then builds a hash table whose chains run through the lines' next fields. Remove and Repoint
 * keep that table in step, and Find answers -1 until Load has built it. RepeatListSet holds one
 * RepeatListOfRun per run folder, and RunsFrom returns those at or after a stamp in name order.
 */
#include "backup/engine/RepeatListSet.h"

#include "backup/base/PathUtil.h"
#include "backup/engine/DriveEntries.h"
#include "backup/engine/ListFiles.h"
#include "backup/engine/PackedLines.h"
#include "backup/engine/RunPaths.h"
#include "lists/list_file_reader.h"

#include <algorithm>

RepeatListOfRun::RepeatListOfRun(std::u16string runFolder, std::u16string listPath)
    : runFolder_(std::move(runFolder)), listPath_(std::move(listPath))
{
}

bool RepeatListOfRun::Load(bool* missing)
{
    // The list is read only once; later calls only report what the first call found.
    if (!loaded_) {
        loaded_ = true;
        missing_ = !PathExists(listPath_);
        // Read line by line: a delete of the oldest run holds the lists of every later run, and no
        // list is ever held whole as text.
        readable_ = !missing_ && lists::ReadListFile(listPath_, [this](std::u16string_view line) {
            lines_.emplace_back();
            Store(lines_.size() - 1, line);
        });
        // An unreadable list leaves the run with no lines at all, not with the lines read before
        // the failure.
        if (!readable_) {
            lines_.clear();
            names_.clear();
            folders_.clear();
            folderNumbers_.clear();
            writtenAs_.clear();
        }
        lines_.shrink_to_fit();
        names_.shrink_to_fit();
        // The chain count is the least power of two at or above twice the line count, so masking a
        // hash picks a chain. For example, 3 lines give 8 chains and no lines give 1.
        std::size_t chains = 1;
        while (chains < 2 * lines_.size()) {
            chains *= 2;
        }
        chains_.assign(chains, kNoLine);
        // Indexed from the last line, each chain holds its lines in ascending order.
        for (std::size_t i = lines_.size(); i-- > 0;) {
            // Only lines whose copy lies on the run folder's drive are chained; the others are
            // only written back.
            if (lines_[i].namesCopy) {
                std::uint32_t& first = ChainOf(lines_[i].folder, NameOf(lines_[i]));
                lines_[i].next = first;
                first = static_cast<std::uint32_t>(i);
            }
        }
    }
    *missing = missing_;
    return readable_;
}

bool RepeatListOfRun::BelowDrive(const std::u16string& copy, std::u16string_view* below) const
{
    // A copy on another drive than the run folder's gives false. On the same drive, `below` is the
    // path past the drive prefix.
    if (copy.size() < kDrivePrefixLength || runFolder_.size() < kDrivePrefixLength ||
        copy.compare(0, kDrivePrefixLength, runFolder_, 0, kDrivePrefixLength) != 0) {
        return false;
    }
    *below = std::u16string_view(copy).substr(kDrivePrefixLength);
    return true;
}

std::u16string RepeatListOfRun::TextOf(const Line& line) const
{
    if (line.folder == kNoLine) {
        return std::u16string(NameOf(line));
    }
    std::u16string text = folders_[line.folder];
    text += u'\\';
    text += NameOf(line);
    return text;
}

bool RepeatListOfRun::KnownFolder(std::u16string_view text, std::uint32_t* folder, std::u16string_view* name) const
{
    // A path with no backslash has no folder. A folder that Store never interned means no line can
    // match, so callers stop without hashing.
    const std::size_t slash = text.rfind(u'\\');
    if (slash == std::u16string_view::npos) {
        *folder = kNoLine;
        *name = text;
        return true;
    }
    const auto found = folderNumbers_.find(std::u16string(text.substr(0, slash)));
    if (found == folderNumbers_.end()) {
        return false;
    }
    *folder = found->second;
    *name = text.substr(slash + 1);
    return true;
}

void RepeatListOfRun::Store(std::size_t line, std::u16string_view lineText)
{
    // `kept` starts as the line itself and becomes the copy's path below the drive when
    // RepeatCopyOf's result shares the run folder's drive.
    const std::u16string copy = RepeatCopyOf(runFolder_, std::u16string(lineText));
    std::u16string_view kept = lineText;
    Line& stored = lines_[line];
    stored.namesCopy = BelowDrive(copy, &kept);
    // When the kept text differs, the line as read is remembered so that SaveIfChanged writes it
    // back unchanged. A repointed line whose text no longer differs drops that entry.
    if (kept != lineText) {
        writtenAs_.insert_or_assign(static_cast<std::uint32_t>(line), std::u16string(lineText));
    } else {
        writtenAs_.erase(static_cast<std::uint32_t>(line));
    }
    std::u16string_view name = kept;
    stored.folder = kNoLine;
    if (const std::size_t slash = kept.rfind(u'\\'); slash != std::u16string_view::npos) {
        // Each distinct folder text gets the next number and is stored once in folders_, so the
        // lines of one folder share it.
        const auto [folder, added] = folderNumbers_.try_emplace(std::u16string(kept.substr(0, slash)),
                                                                static_cast<std::uint32_t>(folders_.size()));
        if (added) {
            folders_.push_back(folder->first);
        }
        stored.folder = folder->second;
        name = kept.substr(slash + 1);
    }
    // A new name no longer than the old one takes its place.
    if (name.size() > stored.size) {
        // A longer name goes to the end of names_, and its old characters stay there unused.
        stored.at = static_cast<std::uint32_t>(names_.size());
        names_.append(name);
    } else {
        names_.replace(stored.at, name.size(), name);
    }
    stored.size = static_cast<std::uint32_t>(name.size());
}

std::size_t RepeatListOfRun::ChainNumber(std::uint32_t folder, std::u16string_view name) const
{
    // Mixing in the folder number spreads equal names in different folders over different chains.
    // The mask needs the power-of-two chain count that Load sets up.
    const std::size_t hash = std::hash<std::u16string_view>{}(name) ^ (folder * std::size_t{0x9E3779B97F4A7C15});
    return hash & (chains_.size() - 1);
}

std::uint32_t& RepeatListOfRun::ChainOf(std::uint32_t folder, std::u16string_view name)
{
    return chains_[ChainNumber(folder, name)];
}

void RepeatListOfRun::Index(std::size_t line)
{
    if (!lines_[line].namesCopy || lines_[line].removed) {
        return;
    }
    std::uint32_t* link = &ChainOf(lines_[line].folder, NameOf(lines_[line]));
    // Walks to the first link that holds a later line, so the chain stays ascending after the
    // insert.
    while (*link != kNoLine && *link < line) {
        link = &lines_[*link].next;
    }
    lines_[line].next = *link;
    *link = static_cast<std::uint32_t>(line);
}

void RepeatListOfRun::Unindex(std::size_t line)
{
    if (!lines_[line].namesCopy || lines_[line].removed) {
        return;
    }
    std::uint32_t* link = &ChainOf(lines_[line].folder, NameOf(lines_[line]));
    while (*link != kNoLine && *link != line) {
        link = &lines_[*link].next;
    }
    if (*link == line) {
        *link = lines_[line].next;
    }
    lines_[line].next = kNoLine;
}

int RepeatListOfRun::Find(const std::u16string& copy) const
{
    std::u16string_view below;
    std::u16string_view name;
    std::uint32_t folder = kNoLine;
    // The answer is -1 before Load has built the chains, for a copy on another drive, or for a
    // copy in a folder no line uses.
    if (chains_.empty() || !BelowDrive(copy, &below) || !KnownFolder(below, &folder, &name)) {
        return -1;
    }
    // Because the chain is ascending, the first match is the earliest line naming that copy.
    for (std::uint32_t line = chains_[ChainNumber(folder, name)]; line != kNoLine; line = lines_[line].next) {
        if (lines_[line].folder == folder && NameOf(lines_[line]) == name) {
            return static_cast<int>(line);
        }
    }
    return -1;
}
bool RepeatListOfRun::RemoveAtOrBelow(const std::u16string& copy)
{
    std::u16string_view below;
    if (!BelowDrive(copy, &below)) {
        return false;
    }
    bool removed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (!line.namesCopy || line.removed) {
            continue;
        }
        const std::u16string text = TextOf(line);
        // Matches the path itself or anything under it: below "A\B" takes "A\B" and "A\B\c", but
        // not "A\Bc".
        if (text.starts_with(below) && (text.size() == below.size() || text[below.size()] == u'\\')) {
            Remove(i);
            removed = true;
        }
    }
    return removed;
}

bool RepeatListOfRun::RemoveEntriesOf(std::u16string_view item)
{
    constexpr std::size_t kStampFolderLength = kRunStampLength + 1;  // the stamp and its backslash
    if (runFolder_.size() < kDrivePrefixLength + kStampFolderLength) {
        return false;
    }
    // kindFolder is the run folder past its drive prefix, with its stamp and trailing backslash
    // cut off: the folder that holds the runs.
    const std::u16string_view kindFolder =
        std::u16string_view(runFolder_)
            .substr(kDrivePrefixLength, runFolder_.size() - kDrivePrefixLength - kStampFolderLength);
    bool removed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].namesCopy || lines_[i].removed) {
            continue;
        }
        const std::u16string text = TextOf(lines_[i]);
        // A line matches when it lies in any stamp folder under kindFolder, whose stamp characters
        // are skipped unchecked, and GoesWithDeletedItem accepts its path inside that run.
        if (text.size() > kindFolder.size() + kStampFolderLength && text.starts_with(kindFolder) &&
            GoesWithDeletedItem(std::u16string_view(text).substr(kindFolder.size() + kStampFolderLength), item)) {
            Remove(i);
            removed = true;
        }
    }
    return removed;
}

void RepeatListOfRun::Remove(std::size_t line)
{
    // Unindex skips removed lines, so it has to run before the flag is set, or the line would stay
    // chained.
    Unindex(line);
    lines_[line].removed = true;
    changed_ = true;
}

void RepeatListOfRun::Repoint(std::size_t line, const std::u16string& copy)
{
    // The chain is chosen by the old folder and name, so the line leaves it before Store rewrites
    // them and rejoins it under the new ones.
    Unindex(line);
    Store(line, CharsFrom(copy, kDrivePrefixLength));
    Index(line);
    changed_ = true;
}

DWORD RepeatListOfRun::SaveIfChanged()
{
    if (!changed_) {
        return ERROR_SUCCESS;
    }
    PackedLines list;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].removed) {
            continue;
        }
        const auto writtenAs = writtenAs_.find(static_cast<std::uint32_t>(i));
        // Lines whose text changed on load are written as they were read; all others are rebuilt
        // from folder and name.
        list.Add(writtenAs == writtenAs_.end() ? TextOf(lines_[i]) : writtenAs->second);
    }
    const DWORD error = SaveListFile(list, listPath_);
    // A failed save keeps changed_ set, so a later call tries again.
    changed_ = error != ERROR_SUCCESS;
    return error;
}

std::vector<RepeatListOfRun*> RepeatListSet::RunsFrom(const std::u16string& base, const std::u16string& stamp)
{
    std::vector<std::u16string> names;
    ForEachFolderEntry(base, [&](const WIN32_FIND_DATAW& entry, int) {
        const std::u16string name = entry.cFileName;
        // Stamp names compare as text. Only real subfolders, not links, named at or after `stamp`
        // are taken, then sorted by name.
        if (IsDirectoryEntry(entry) && !IsLinkEntry(entry) && !IsDotsName(name) && name >= stamp) {
            names.push_back(name);
        }
        return true;
    });
    std::sort(names.begin(), names.end());
    std::vector<RepeatListOfRun*> runs;
    for (const std::u16string& name : names) {
        RepeatListOfRun& run = RunOf(base, name);
        run.SetCheckedFolder({});
        runs.push_back(&run);
    }
    return runs;
}

RepeatListOfRun& RepeatListSet::RunOf(const std::u16string& base, const std::u16string& stamp)
{
    // The key ends in a backslash, which is the form RemoveEntriesOf cuts from. Each run folder
    // gets one RepeatListOfRun, so its list is read at most once per set.
    const std::u16string runFolder = base + stamp + u"\\";
    auto found = runs_.find(runFolder);
    if (found == runs_.end()) {
        found = runs_.try_emplace(runFolder, runFolder, RepeatListPath(runFolder)).first;
    }
    return found->second;
}

DWORD RepeatListSet::SaveChanged(const std::vector<RepeatListOfRun*>& runs)
{
    // Stops at the first failure: the runs before it are saved, and the later ones keep their
    // changes unsaved.
    for (RepeatListOfRun* run : runs) {
        const DWORD error = run->SaveIfChanged();
        if (error != ERROR_SUCCESS) {
            return error;
        }
    }
    return ERROR_SUCCESS;
}
