#pragma once

// A fresh PostgreSQL database for one test, on the throwaway server the test command starts
// (tests/postgres/throwaway_postgres.sh) for the tests run against PostgreSQL: their
// environment names its folder in KUCHEH_TEST_POSTGRES. Tests run without it use SQLite.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

// Whether this run is the one against PostgreSQL.
inline bool AgainstPostgres() {
  const char* folder = std::getenv("KUCHEH_TEST_POSTGRES");
  return folder && *folder;
}

// The address of the throwaway server's first database; nothing when it did not start
// because PostgreSQL is not installed (its start said so).
inline std::optional<std::string> ThrowawayPostgres() {
  std::ifstream in(std::filesystem::path(std::getenv("KUCHEH_TEST_POSTGRES")) / "address");
  std::string address;
  if (!std::getline(in, address) || address.empty()) return std::nullopt;
  return address;
}

// A database of its own on the throwaway server: its address.
inline std::string FreshPostgresDatabase(const std::string& server) {
  static std::atomic<int> made{0};
  const std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(made++) + "_" +
                           std::to_string(std::random_device{}() % 100000);
  PGconn* conn = PQconnectdb(server.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string why = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("the throwaway PostgreSQL does not answer: " + why);
  }
  PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
  const bool made_it = PQresultStatus(result) == PGRES_COMMAND_OK;
  const std::string why = PQresultErrorMessage(result);
  PQclear(result);
  PQfinish(conn);
  if (!made_it) throw std::runtime_error("cannot make a test database: " + why);
  // The server's address names its first database as "postgresql:///postgres?...".
  const std::string first = "postgresql:///postgres?";
  if (server.rfind(first, 0) != 0) throw std::runtime_error("unexpected throwaway address " + server);
  return "postgresql:///" + name + "?" + server.substr(first.size());
}

// The database a test keeps its server's records in: on the throwaway PostgreSQL server when
// run against it (one database for the whole test, made at the first call), "" for SQLite.
// When PostgreSQL is not installed the test is skipped (its body is not run) and SQLite stands
// in for what runs before it.
class TestRecordsDatabase {
 public:
  const std::string& Address() {
    if (!made_ && AgainstPostgres()) {
      made_ = true;
      if (const auto server = ThrowawayPostgres()) {
        address_ = FreshPostgresDatabase(*server);
      } else {
        Skip();
      }
    }
    return address_;
  }

 private:
  static void Skip() { GTEST_SKIP() << "PostgreSQL is not installed: this run against it is left out"; }
  bool made_ = false;
  std::string address_;
};

}  // namespace testsupport
