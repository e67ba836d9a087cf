#pragma once
// A photo of the look: a frame of the window kept as a PNG in the player's photo folder,
// named by the local date and time it was taken ("photo-2027-01-03-05-41-22.png"; "-2",
// "-3" ... after it when several are taken within a second).
//
// The folder is made when it is missing. A name in it that is already taken is never
// written over, and nothing is written through a link or into something that is not a
// folder: the photo is then not kept, and the caller's one log line says why.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/wall_clock.h"

namespace platform {

// The file name of a photo taken at `at`, the `copy`th within its second (1 for the first).
std::string PhotoName(const LocalDateTime& at, int copy = 1);

// Writes `rgba` (rows from the top, `width` x `height` pixels) into `folder`; the file
// written, or empty with `error` saying why not.
std::filesystem::path SavePhoto(const std::filesystem::path& folder, const LocalDateTime& at, int width, int height,
                                const std::vector<unsigned char>& rgba, std::string& error);

}  // namespace platform
