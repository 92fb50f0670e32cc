// orvane-seed: creates (or completes) the demo store from the seed files.
//
//     orvane-seed [STORE.db [SEED_DIR]]
//
// Without arguments it fills the host's embedded store (server::DefaultStorePath).
// References, document classes, users and the object catalogue are replaced by the
// files; system parameters are only added where the store has none yet, so running it
// again on a store in use keeps every saved value.
#include "server/server.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc > 3 || (argc > 1 && argv[1][0] == '-')) {
        std::fprintf(stderr,
            "Использование: %s [ФАЙЛ_ХРАНИЛИЩА [КАТАЛОГ_НАЧАЛЬНЫХ_ДАННЫХ]]\n"
            "Каталог по умолчанию: %s\n",
            argv[0], server::DefaultSeedDir().c_str());
        return 2;
    }
    try {
        const std::string path = argc > 1 ? argv[1] : server::DefaultStorePath();
        server::Server store(path);
        for (const auto& note : store.Notes())
            std::printf("%s\n", note.c_str());
        store.Seed(argc == 3 ? argv[2] : server::DefaultSeedDir());
        std::printf("Хранилище %s заполнено начальными данными.\n", path.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
