#pragma once
// A real backend for tests: the service and its HTTP routes on a free loopback port, in this
// process, over a fresh SQLite file or a fresh PostgreSQL database.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/http/BackendServer.h"
#include "server/store/Database.h"
#include "tests/server/TestPostgres.h"

class TestBackend {
  public:
    /// `dbUrl` empty: a new SQLite file of its own. `promotionDir`: the promotion files served.
    explicit TestBackend(std::string dbUrl = {}, std::string promotionDir = {}) {
        if (dbUrl.empty()) {
            static std::atomic<int> counter{0};
            std::filesystem::path dir = std::filesystem::temp_directory_path() / "pitchside-backend-tests";
            std::filesystem::create_directories(dir);
            m_File = (dir / ("db-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".sqlite"))
                         .string();
            std::filesystem::remove(m_File);
            dbUrl = "sqlite:" + m_File;
        }
        m_Db = backend::OpenDatabase(dbUrl, 4);
        m_Service = std::make_unique<backend::Service>(*m_Db);
        m_Service->Initialize();
        backend::ServerOptions options;
        options.threads = 16;
        options.promotionDir = std::move(promotionDir);
        m_Server = std::make_unique<backend::BackendServer>(*m_Service, options);
        m_Port = m_Server->Bind();
        m_Thread = std::thread([this] { m_Server->Run(); });
    }

    ~TestBackend() {
        m_Server->Stop();
        m_Thread.join();
        m_Server.reset();
        m_Service.reset();
        m_Db.reset();
        if (!m_File.empty())
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(m_File + suffix);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    int port() const { return m_Port; }
    backend::Service& service() { return *m_Service; }
    backend::Database& db() { return *m_Db; }
    const std::string& file() const { return m_File; }

  private:
    std::string m_File;
    std::unique_ptr<backend::Database> m_Db;
    std::unique_ptr<backend::Service> m_Service;
    std::unique_ptr<backend::BackendServer> m_Server;
    int m_Port = -1;
    std::thread m_Thread;
};
