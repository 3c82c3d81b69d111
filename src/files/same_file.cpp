/*
 * Looks both paths up with stat, which follows symbolic links, so a dangling link matches nothing,
 * not even itself.
 */
#include "files/same_file.h"

#include <sys/stat.h>

namespace nubiro {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace nubiro
