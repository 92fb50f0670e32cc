// Fuzzes the server's request entry point: any text must give a reply (an answer or
// the error reply), never a crash, a hang or a leak. The store is a private in-memory
// one seeded from the repository's seed files, so saves and reads hit real rows.
#include "server/server.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<server::Server> store = server::OpenDemoStore(":memory:");
    static const server::Session session = store->Login("demo");
    const std::string request(reinterpret_cast<const char*>(data), size);
    const std::string reply = store->Handle(request, session);
    if (reply.empty()) __builtin_trap();
    return 0;
}
