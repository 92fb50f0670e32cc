#pragma once
// The stand-in application server: one request text in, one reply text out, over an
// SQLite store file. The request and reply shapes are described in protocol.md beside
// this header; the one error reply is described in error.h.
//
// Several Server objects (in one process or in several) may open the same file: each
// save is one transaction, so each sees the others' saves and refuses a stale version.
// One Server object serialises its own calls; it may be shared between threads.
#include "server/error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace server {

// The user on whose behalf a host talks to the server.
struct Session {
    std::int64_t userId = 0;
    std::string login;
};

class Server {
public:
    // Opens the store, creating the file and its schema on first use. Raises Error (code
    // Store) when the file cannot be opened, was written by a newer schema, or is damaged
    // or no store (PRAGMA quick_check); such a file is left as it was, not a byte written.
    // A store of an older schema is first copied beside it (see Notes) and then migrated.
    explicit Server(const std::string& storePath);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The session of a registered, enabled user (login compared without letter case).
    // Raises Error (code UnknownUser) otherwise.
    Session Login(const std::string& login);

    // Answers one request. Never raises: every failure is the error reply of error.h.
    std::string Handle(const std::string& request, const Session& session);

    // Loads the seed files of a directory (users, object catalogue, document classes,
    // references, demo system parameters) in one transaction. References, classes,
    // users and objects are replaced by the files; a system parameter is only added when
    // the store does not hold it yet, so seeding never overwrites a saved value.
    // Raises Error naming the file and line of a bad seed file; the store is unchanged then.
    void Seed(const std::string& seedDir);

    // True when the store holds at least one user (it was seeded or filled before).
    bool HasUsers();

    // What opening the store did that its user should know, one line each (Russian):
    // "... обновлено со схемы версии 1 до версии 2; копия прежнего хранилища сохранена в
    // \"<file>\"." Empty for a store opened as it was.
    std::vector<std::string> Notes() const;

    // Called inside a write transaction after each record is written, with the record's
    // parameter name. Tests use it to fail or kill a save half-way.
    void SetWriteHook(std::function<void(const std::string& name)> hook);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The seed directory of the source tree this library was built from.
std::string DefaultSeedDir();

// Where the host's embedded store lives: $ORVANE_STORE when set, otherwise
// "orvane/store.db" under $XDG_DATA_HOME (or ~/.local/share). Creates the directory.
std::string DefaultStorePath();

// Opens the store and, when it holds no users yet, seeds it from seedDir: the demo
// store of the host's embedded default.
std::unique_ptr<Server> OpenDemoStore(const std::string& storePath, const std::string& seedDir = DefaultSeedDir());

} // namespace server
