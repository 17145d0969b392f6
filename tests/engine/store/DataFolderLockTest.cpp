#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/DataFolderLock.h"
#include "tests/engine/store/StoreTestDir.h"

using engine::DataFolderLock;

namespace {

using DataFolderLockTest = StoreTestDir;

// Two copies on one folder used to overwrite each other's coins: the second is now refused until
// the first is gone, even when the first dies without cleaning up.
TEST_F(DataFolderLockTest, ASecondProcessOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    int ready[2], quit[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(quit), 0);
    const std::string folder = m_Dir.string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<DataFolderLock> lock;
        char c = DataFolderLock::Acquire(folder, lock) == DataFolderLock::Result::Locked ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(quit[0], &c, 1);
        _exit(0);  // dies holding the lock: the system drops it
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    std::unique_ptr<DataFolderLock> mine;
    EXPECT_EQ(DataFolderLock::Acquire(folder, mine), DataFolderLock::Result::HeldElsewhere);
    EXPECT_FALSE(mine);
    std::unique_ptr<DataFolderLock> other;
    EXPECT_EQ(DataFolderLock::Acquire(PathOf("elsewhere"), other), DataFolderLock::Result::Locked)
        << "another folder is another game";

    ASSERT_EQ(write(quit[1], "q", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(DataFolderLock::Acquire(folder, mine), DataFolderLock::Result::Locked);
    for (int fd : {ready[0], ready[1], quit[0], quit[1]}) close(fd);
}

}  // namespace
