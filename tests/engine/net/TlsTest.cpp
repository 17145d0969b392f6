// TLS peers are verified: a server whose certificate no authority signed is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/net/HttpClient.h"

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
void WriteSelfSigned(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* f = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(keyPath.c_str(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(TlsTest, AServerWithAnUntrustedCertificateIsRefused) {
    auto dir = std::filesystem::temp_directory_path() / ("pitchside-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    WriteSelfSigned(cert, key);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the join would wait for ever.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::HttpClient http;
    std::optional<engine::HttpResponse> reply;
    http.Send(engine::HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/"),
              [&](const engine::HttpResponse& r) { reply = r; });
    for (int i = 0; i < 5000 && !reply; ++i) {
        http.Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.stop();
    serving.join();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->NetworkError());
    EXPECT_NE(reply->error.find("certificate"), std::string::npos) << reply->error;
    EXPECT_TRUE(reply->body.empty());
}

}  // namespace
