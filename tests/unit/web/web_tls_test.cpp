// https checks the server: a server whose certificate no authority signed is refused before
// anything is sent, with curl's own text.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <future>
#include <atomic>

#include "platform/web/web_client.h"
#include "../support/loopback_listener.h"

namespace {

namespace web = platform::web;
using namespace std::chrono_literals;

// Listens on a loopback port with a certificate it signed itself, for 127.0.0.1; answers each
// connection that completes the handshake with a 200.
class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    X509_sign(cert_, key_, EVP_sha256());
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, cert_);
    SSL_CTX_use_PrivateKey(ctx_, key_);
  }
  ~SelfSignedTlsServer() {
    listener_.Stop();
    SSL_CTX_free(ctx_);
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(listener_.port()) + "/"; }
  int served() const { return served_; }

 private:
  void Serve(int client) {
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, client);
    if (SSL_accept(ssl) == 1) {
      char buf[4096];
      SSL_read(ssl, buf, sizeof buf);
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
      ++served_;
    }
    SSL_free(ssl);
    ::close(client);
  }

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  SSL_CTX* ctx_ = nullptr;
  std::atomic<int> served_{0};
  // Last, so that it stops before the rest goes (no one knows its port before the certificate is
  // in place).
  testsupport::LoopbackListener listener_{[this](int client) { Serve(client); }};
};

TEST(WebClientTls, AServerWhoseCertificateNoAuthoritySignedIsRefused) {
  SelfSignedTlsServer server;
  web::WebClient client;
  std::promise<web::Response> answer;
  auto future = answer.get_future();
  client.Send(web::Get(server.url()), [&](web::Response r) { answer.set_value(std::move(r)); });
  ASSERT_EQ(future.wait_for(30s), std::future_status::ready);
  const web::Response r = future.get();
  EXPECT_EQ(r.error, "SSL peer certificate or SSH remote key was not OK") << r.detail;
  EXPECT_NE(r.detail.find("self-signed certificate"), std::string::npos) << r.detail;
  EXPECT_EQ(server.served(), 0) << "nothing may be sent to a server that was not verified";
}

}  // namespace
