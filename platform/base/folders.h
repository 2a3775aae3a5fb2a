// Where Orvane keeps things on this computer. No path ends in a separator; each folder exists once it was asked for.
#pragma once

#include <QString>

namespace orvane {

/// `ORVANE_HOME` when that is set, else "orvane" in the user's configuration folder.
QString settingsFolder();

/// `ORVANE_HOME` when that is set, else "orvane" in the user's data folder.
QString dataFolder();

/// The folder of the running program, to read what was installed with it.
QString programFolder();

/// For files that are written beside the program: its folder, or the data folder when that is not writable or
/// `ORVANE_HOME` is set.
QString writableProgramFolder();

/// A temporary folder that only this user can enter, removed when the program ends.
QString workFolder();

} // namespace orvane
