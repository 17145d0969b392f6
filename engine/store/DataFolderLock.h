#pragma once
#include <memory>
#include <string>

namespace engine {

// One copy of the game per data folder: an exclusive flock on "<folder>/pitchside.lock", held for
// as long as the object lives (and dropped by the system if the process dies). Two copies on one
// folder would each write their own balance over the other's.
class DataFolderLock {
  public:
    static constexpr const char* FILE_NAME = "pitchside.lock";

    enum class Result { Locked, HeldElsewhere, Unavailable };

    // Takes the lock on `folder` (created when missing). HeldElsewhere: another process has it.
    // Unavailable: no lock file can be opened there (logged); the caller may go on without one.
    static Result Acquire(const std::string& folder, std::unique_ptr<DataFolderLock>& out);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& path() const { return m_Path; }

  private:
    DataFolderLock(int fd, std::string path) : m_Fd(fd), m_Path(std::move(path)) {}
    int m_Fd = -1;
    std::string m_Path;
};

}  // namespace engine
