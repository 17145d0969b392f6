/*
 * Wraps SQLite's default VFS in a copy that is registered as the new default, so connections that
 * name no VFS pass through it. Open puts a File in front of the real file's own storage, and the
 * other callbacks unwrap it and forward to the real file. The fault flags are static and read on
 * each call, so a test can switch a fault on or off under a connection that is already open.
 */
#pragma once
#include <sqlite3.h>

// A file system for SQLite that fails on demand, to play a full disk or a read-only folder
// without mounting anything. New connections use it while an instance lives; files opened through
// it keep working (with no faults) after it is gone.
class FaultyVfs {
  public:
    struct Faults {
        bool failWrites;  // every write and truncate: "database or disk is full"
        bool failShm;     // the -shm file cannot grow, as on a full disk
        bool readOnly;    // files open read-only and no new file can be made
    };
    // References to the static flags: SQLite's callbacks get no FaultyVfs pointer, so what a test
    // sets on its instance must land where they look.
    bool& failWrites = s_Faults.failWrites;
    bool& failShm = s_Faults.failShm;
    bool& readOnly = s_Faults.readOnly;

    FaultyVfs() {
        s_Faults = Faults();
        // Looked up once only. While an instance lives the default is s_Vfs itself, and taking
        // that as the real one would make Open call itself without end.
        if (!s_Real) {
            s_Real = sqlite3_vfs_find(nullptr);
            s_Vfs = *s_Real;
            s_Vfs.zName = "faulty";
            // SQLite allocates szOsFile bytes per open file, so this asks for both parts: with a
            // 16-byte File and a 120-byte real file, 136 bytes.
            s_Vfs.szOsFile = static_cast<int>(sizeof(File)) + s_Real->szOsFile;
            s_Vfs.xOpen = &Open;
        }
        sqlite3_vfs_register(&s_Vfs, 1);
    }
    ~FaultyVfs() {
        s_Faults = Faults();
        // Only the default changes back. s_Vfs stays registered and is static, so files still open
        // through it keep valid methods.
        sqlite3_vfs_register(s_Real, 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

  private:
    // The base must stay the first member, because SQLite passes a pointer to it and the callbacks
    // cast that pointer back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        // Null until the real open has run: SQLite closes a file whose methods are set even when
        // opening failed, so an early return must leave nothing to close.
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        if (s_Faults.readOnly) {
            if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
            // Read-write plus create (2 | 4) becomes read-only (1), so a missing database is not
            // made.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int rc = s_Real->xOpen(s_Real, name, f->real, flags, outFlags);
        // Follows the real file's methods, not rc, so SQLite calls Close just when the real file
        // needs it.
        if (f->real->pMethods) f->base.pMethods = &METHODS;
        return rc;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
        return Real(f)->pMethods->xRead(Real(f), p, n, off);
    }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
        if (s_Faults.failWrites) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), p, n, off);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (s_Faults.failWrites) return SQLITE_FULL;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        if (s_Faults.failShm) return SQLITE_IOERR_SHMSIZE;
        if (s_Faults.readOnly) return SQLITE_READONLY_CANTINIT;
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
    // No memory-mapped pages: every read goes through Read.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // OK with a null page tells SQLite that nothing is mapped, and it falls back to Read.
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // Version 3 of the table adds Fetch and Unfetch to the shared-memory methods of version 2. The
    // entries are positional, so their order must match sqlite3_io_methods.
    static constexpr sqlite3_io_methods METHODS = {
        3,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        &Fetch,
        &Unfetch,
    };

    static inline Faults s_Faults;
    static inline sqlite3_vfs* s_Real = nullptr;
    static inline sqlite3_vfs s_Vfs{};
};
