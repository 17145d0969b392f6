// pitchside-backend: the game's reference backend. One process serves one listening address over
// one store; several processes over one PostgreSQL serve the same accounts.
#include <pthread.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <thread>

#include "server/http/BackendServer.h"
#include "server/store/Database.h"

namespace {

// Splits at the last colon, so "[::1]:8080" keeps its colons in the host. The host may not be
// empty, and port 0 passes.
bool SplitListen(const std::string& listen, std::string& host, int& port) {
    size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = listen.substr(0, colon);
    std::string p = listen.substr(colon + 1);
    // Five digits at most keeps stoi within int and free of exceptions; 99999 gets through here
    // and is stopped by the range test below.
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::stoi(p);
    return port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Pitchside reference backend"};
    std::string listen = "127.0.0.1:8080";
    std::string db = "sqlite:pitchside-backend.sqlite";
    int threads = 256;
    int connections = 16;
    int sessionHours = 24;
    std::string tlsCert, tlsKey;
    std::string promotion = PITCHSIDE_PROMOTION_DIR;
    app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free port)");
    app.add_option("--db", db, "sqlite:PATH or postgresql://...");
    app.add_option("--threads", threads, "HTTP worker threads")->check(CLI::Range(1, 4096));
    app.add_option("--connections", connections, "database connections")->check(CLI::Range(1, 512));
    app.add_option("--session-hours", sessionHours, "lifetime of a session token")
        ->check(CLI::Range(1, 24 * 365));
    app.add_option("--tls-cert", tlsCert, "PEM certificate: serve HTTPS (with --tls-key)")
        ->check(CLI::ExistingFile);
    app.add_option("--tls-key", tlsKey, "PEM private key of the certificate")->check(CLI::ExistingFile);
    app.add_option("--promotion", promotion, "folder of the promotion lists and icons (empty: none)");
    CLI11_PARSE(app, argc, argv);
    // Both empty means plain HTTP, both set means HTTPS; one alone is a usage error, with exit
    // code 2 as for a bad listen address.
    if (tlsCert.empty() != tlsKey.empty()) {
        std::cerr << "pitchside-backend: --tls-cert and --tls-key go together" << std::endl;
        return 2;
    }

    backend::ServerOptions options;
    options.threads = threads;
    options.tlsCertificate = tlsCert;
    options.tlsPrivateKey = tlsKey;
    options.promotionDir = promotion;
    if (!SplitListen(listen, options.host, options.port)) {
        std::cerr << "pitchside-backend: --listen wants HOST:PORT, got " << listen << std::endl;
        return 2;
    }

    // SIGTERM and SIGINT are taken by one thread that stops the server; the others never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit the mask, so this has to come before anything that may start one. A stop
    // signal arriving during start-up stays pending until the waiter asks for it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Declared before the service and the server so that it is destroyed after them; both depend
    // on it, directly or through the service.
    std::unique_ptr<backend::Database> database;
    try {
        database = backend::OpenDatabase(db, connections);
    } catch (const std::exception& e) {
        std::cerr << "pitchside-backend: " << e.what() << std::endl;
        return 1;
    }
    // Hours become seconds, 24 giving 86400.
    backend::Service service(*database, static_cast<int64_t>(sessionHours) * 3600);
    try {
        service.Initialize();
    } catch (const std::exception& e) {
        std::cerr << "pitchside-backend: cannot prepare the store: " << e.what() << std::endl;
        return 1;
    }
    backend::BackendServer server(service, options);
    if (!server.IsValid()) {
        std::cerr << "pitchside-backend: cannot load the TLS certificate or key" << std::endl;
        return 1;
    }
    // Bind returns the port in use, which the ready line prints: with port 0, options.port would
    // not tell where to connect.
    int port = server.Bind();
    if (port < 0) {
        std::cerr << "pitchside-backend: cannot listen on " << listen << std::endl;
        return 1;
    }

    // Started only after the last early return, since destroying a std::thread that is still
    // joinable terminates the process. sig stays 0 if sigwait fails, and then nothing is stopped.
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        if (sig != 0) server.Stop();
    });
    // Printed once the port is bound and flushed by endl, so a script reading the output can wait
    // for this line.
    std::cout << "pitchside-backend ready on " << (tlsCert.empty() ? "http://" : "https://") << options.host
              << ":" << port << " (" << database->Kind() << ")" << std::endl;
    bool ok = server.Run();
    // Run() also returns when the socket fails; wake the waiter so it can be joined.
    if (!ok) pthread_kill(waiter.native_handle(), SIGTERM);
    // On a normal stop the waiter has already called Stop, so the join is short. It must finish
    // before server and stopSignals, which it uses by reference, go away.
    waiter.join();
    std::cout << "pitchside-backend stopped" << std::endl;
    return ok ? 0 : 1;
}
