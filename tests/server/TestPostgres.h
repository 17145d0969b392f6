/*
 * Gives each caller an empty database on one cluster shared by the whole test process. The first
 * request builds the single instance, which either adopts the cluster named in the environment or
 * starts its own, and later requests only add a database to it. After construction a non-empty
 * m_Base means the cluster can be used; otherwise m_Error holds the reason passed on to the
 * caller. Only a cluster started here is stopped at exit.
 */
#pragma once
// PostgreSQL for tests: the cluster named by $PITCHSIDE_TEST_POSTGRES (a URL of the form
// postgresql://USER@/postgres?host=SOCKET_DIR, as .ci/run exports it), else a throwaway cluster this
// process starts from Debian's server binaries and stops at exit. Each caller gets a database of
// its own.
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TestPostgres {
  public:
    /// A URL to a new empty database, or none with the reason to skip.
    static std::optional<std::string> FreshDatabase(std::string& whyNot) {
        // Built on the first call, so a run without PostgreSQL tests starts nothing. Being static,
        // it is destroyed at normal process exit, which stops the cluster.
        static TestPostgres cluster;
        if (cluster.m_Base.empty()) {
            whyNot = cluster.m_Error;
            return std::nullopt;
        }
        static std::atomic<int> counter{0};
        // The process id separates test processes that share a cluster, and the counter separates
        // calls within one: "t4711_0", then "t4711_1".
        std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        PGconn* c = PQconnectdb(cluster.m_Base.c_str());
        bool ok = PQstatus(c) == CONNECTION_OK;
        if (ok) {
            PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            if (!ok) whyNot = PQerrorMessage(c);
            PQclear(r);
        } else {
            whyNot = "cannot reach the test cluster: " + std::string(PQerrorMessage(c));
        }
        // libpq needs PQfinish even after a failed connection. Error texts belong to the
        // connection, so they are copied before this point.
        PQfinish(c);
        if (!ok) return std::nullopt;
        std::string url = cluster.m_Base;
        // Swaps the 10 characters of "/postgres?" for the new name, so "@/postgres?host=" becomes
        // "@/t4711_0?host=". The constructor accepts no base without that text, so find()
        // succeeds.
        url.replace(url.find("/postgres?"), 10, "/" + name + "?");
        return url;
    }

  private:
    TestPostgres() {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("PITCHSIDE_TEST_POSTGRES"); env && *env) {
            m_Base = env;
            if (m_Base.find("/postgres?") == std::string::npos) {
                m_Error = "PITCHSIDE_TEST_POSTGRES must look like postgresql://USER@/postgres?host=DIR";
                m_Base.clear();
            }
            return;
        }
        std::string bin = ServerBinaries();
        if (bin.empty()) {
            m_Error = "PostgreSQL tests skipped: no PostgreSQL server binary (Debian's postgresql package)";
            return;
        }
        m_Dir = std::filesystem::temp_directory_path() / ("pitchside-pg-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "sock");
        // PostgreSQL refuses to run as root, so under root the commands run as the postgres user,
        // who must then own the folder.
        bool root = geteuid() == 0;
        std::string as = root ? "runuser -u postgres -- " : "";
        if (root && std::system(("chown -R postgres " + m_Dir.string()).c_str()) != 0) {
            m_Error = "cannot hand the test cluster's folder to the postgres user";
            return;
        }
        std::string data = (m_Dir / "data").string(), sock = (m_Dir / "sock").string();
        std::string init = as + bin + "/initdb -D " + data + " -A trust -U pitchside >/dev/null 2>&1";
        // The empty listen_addresses turns TCP off, leaving the socket in the test's own folder,
        // so no port can clash. -w waits until the server accepts connections.
        std::string start = as + bin + "/pg_ctl -D " + data + " -l " + (m_Dir / "log").string() +
                            " -o \"-k " + sock + " -c listen_addresses=''\" -w start >/dev/null 2>&1";
        if (std::system(init.c_str()) != 0 || std::system(start.c_str()) != 0) {
            m_Error = "cannot start a throwaway PostgreSQL cluster in " + m_Dir.string();
            return;
        }
        // Set only once the server runs, so the destructor does not try to stop a cluster that did
        // not start or is not ours.
        m_Stop = as + bin + "/pg_ctl -D " + data + " -m immediate stop >/dev/null 2>&1";
        m_Base = "postgresql://pitchside@/postgres?host=" + sock;
    }

    ~TestPostgres() {
        if (!m_Stop.empty() && std::system(m_Stop.c_str()) != 0) std::filesystem::remove_all(m_Dir / "sock");
        // m_Dir is filled before the first step that can fail, so a failed start is cleaned up
        // too. With a cluster from the environment it stays empty.
        if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir);
    }

    // Takes the first version folder that holds both programs. The error code turns a missing
    // directory into an empty loop instead of an exception.
    static std::string ServerBinaries() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
            if (std::filesystem::exists(entry.path() / "bin" / "pg_ctl") &&
                std::filesystem::exists(entry.path() / "bin" / "initdb"))
                return (entry.path() / "bin").string();
        return {};
    }

    std::string m_Base, m_Error, m_Stop;
    std::filesystem::path m_Dir;
};
