#pragma once
// Shared fixture of the server tests: a fresh store file in a private directory, seeded
// from the repository's seed files, and helpers to send requests and read replies.
#include "server/server.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace server::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Parses a reply; a reply that is not XML fails the test.
pugi::xml_document ParseReply(const std::string& reply);

// The error code of a reply, or "" for a successful one.
std::string ErrorCodeOf(const std::string& reply);

class SeededStore : public ::testing::Test {
protected:
    void SetUp() override;
    std::string Send(const std::string& request) { return server->Handle(request, admin); }
    std::string SendAs(Server& s, const Session& session, const std::string& request)
    {
        return s.Handle(request, session);
    }
    // A second host on the same file.
    std::unique_ptr<Server> OpenSecond() { return std::make_unique<Server>(storePath); }

    TempDir dir;
    std::string storePath;
    std::unique_ptr<Server> server;
    Session admin;
};

// A save request of one parameter; ID and VERSION are left out when empty.
std::string SaveRequest(const std::string& name, const std::string& value, const std::string& id = {},
    const std::string& version = {}, const std::string& ref = "SYSPARAM");
std::string LoadRequest(std::initializer_list<std::string> names, const std::string& ref = "SYSPARAM");

// The value, ID and VERSION of a parameter as "load" answers them; empty when not held.
struct Loaded {
    std::string id, version, value;
    bool held = false;
};
Loaded LoadOne(Server& s, const Session& session, const std::string& name);

} // namespace server::testing
