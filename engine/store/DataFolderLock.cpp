/*
 * Takes a non-blocking exclusive flock on a file in the data folder and gives the open descriptor
 * to an object whose destructor closes it.
 */
#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder,
                                               std::unique_ptr<DataFolderLock>& out) {
    // Must come first: flock counts a second open of the same file as another holder even within
    // one process, so a lock still in `out` would block this one.
    out.reset();
    std::error_code ec;
    // The error is not checked here, since a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + FILE_NAME;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder with the file already there can still be locked.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("Data folder lock " + path + " cannot be opened (" + std::strerror(errno) +
                     "); running without it");
        return Result::Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        Log::Warning("Data folder lock " + path + " cannot be taken (" + std::strerror(err) +
                     "); running without it");
        return Result::Unavailable;
    }
    out.reset(new DataFolderLock(fd, path));
    return Result::Locked;
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock; the file itself stays in the folder.
    if (m_Fd >= 0) ::close(m_Fd);
}

}  // namespace engine
