#pragma once
// The run that a standing marker names was cut and goes at its clean-up: no page or calendar offers
// it meanwhile, so none lets the user pick a run that the next start removes.

#include <string>

// The run folder name of the run of that kind (JOB_KIND_EASY, JOB_KIND_MANUAL) that the marker
// names, when the PC folder is this PC's on the marker's drive; empty otherwise.
std::u16string MarkedRunOf(const std::u16string& pcFolder, int kind);
// The same for a folder that lists one kind's runs: a PC folder's Manual folder or one of its Easy
// category folders.
std::u16string MarkedRunIn(const std::u16string& runsFolder);
