// The reference backend's costs: the service alone over SQLite (a login, a session check, a
// statistics write and read) and one HTTP round trip on loopback with a kept-alive connection.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "server/http/BackendServer.h"
#include "server/store/Database.h"

namespace {

// A service over its own new SQLite file, named by process id so that benchmark processes running
// side by side do not share one. Within a process the name repeats, so each benchmark's Backend
// must be gone before the next is built.
struct Backend {
    std::string file;
    std::unique_ptr<backend::Database> db;
    std::unique_ptr<backend::Service> service;

    Backend() {
        file = (std::filesystem::temp_directory_path() /
                ("pitchside-bench-" + std::to_string(getpid()) + ".sqlite"))
                   .string();
        // Clears what an earlier process with the same id may have left, so the run starts from an
        // empty database.
        Remove();
        db = backend::OpenDatabase("sqlite:" + file, 4);
        service = std::make_unique<backend::Service>(*db);
        service->Initialize();
    }
    ~Backend() {
        // The service was built on *db, so it goes first, and the files are removed after both are
        // closed.
        service.reset();
        db.reset();
        Remove();
    }
    void Remove() {
        // SQLite keeps "-wal" and "-shm" files beside the database in write-ahead mode; removing a
        // file that is absent is no error.
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(file + s);
    }
};

// Device names cycle through 1000 values, so longer runs measure mostly repeated names.
void BM_ServiceLogin(benchmark::State& state) {
    Backend b;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.service->Login("BENCH", "device-" + std::to_string(i++ % 1000), true));
}
BENCHMARK(BM_ServiceLogin);

void BM_ServiceAuthenticate(benchmark::State& state) {
    Backend b;
    std::string token = b.service->Login("BENCH", "device", true).sessionToken;
    for (auto _ : state) benchmark::DoNotOptimize(b.service->Authenticate(token));
}
BENCHMARK(BM_ServiceAuthenticate);

void BM_ServiceStatisticsWriteRead(benchmark::State& state) {
    Backend b;
    std::string account = b.service->Login("BENCH", "device", true).accountId;
    int v = 0;
    for (auto _ : state) {
        // The value changes on each pass, so no write repeats the previous one.
        b.service->SetStatistics(account, {{"wins", v++}});
        benchmark::DoNotOptimize(b.service->GetStatistics(account, {"wins"}));
    }
}
BENCHMARK(BM_ServiceStatisticsWriteRead);

void BM_HttpStatisticsRead(benchmark::State& state) {
    Backend b;
    backend::ServerOptions options;
    options.threads = 4;
    backend::BackendServer server(*b.service, options);
    // Binding before the thread starts gives the client its port.
    int port = server.Bind();
    std::thread serving([&] { server.Run(); });
    std::string token = b.service->Login("BENCH", "device", true).sessionToken;
    httplib::Client cli("127.0.0.1", port);
    cli.set_keep_alive(true);
    cli.set_tcp_nodelay(true);
    httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    for (auto _ : state) {
        auto r = cli.Get("/v1/statistics?names=wins", headers);
        if (!r || r->status != 200) state.SkipWithError("request failed");
    }
    cli.stop();
    server.Stop();
    // The thread uses server by reference, so it must be joined before server and b are destroyed.
    serving.join();
}
// The server works on other threads, whose time this thread's CPU clock would miss.
BENCHMARK(BM_HttpStatisticsRead)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
