#pragma once
// How much of a list file written whole is on the disk when its write returns. Until then a crash
// or a pulled drive may leave the old list in place, or, for a list that had none, an empty file.

namespace lists {

enum class ListSync {
    // Its lines and its name: a crash afterwards keeps it.
    Whole,
    // Its lines, before it takes the old list's place, so that a crash leaves the old list or the
    // new one, never an empty one; its name once the caller flushes the drive, as a job does before
    // it reports its end.
    Lines,
    // Nothing: the caller flushes the drive before anything relies on the list, and what a crash
    // leaves before that goes with the rest of the caller's work (a run's lists with their run).
    None,
};

}  // namespace lists
