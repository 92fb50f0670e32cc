// orvane-seed: creates (or completes) the demo store from the seed files.
//
//     orvane-seed STORE.db [SEED_DIR]
//
// References, document classes, users and the object catalogue are replaced by the
// files; system parameters are only added where the store has none yet, so running it
// again on a store in use keeps every saved value.
#include "server/server.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Использование: %s ФАЙЛ_ХРАНИЛИЩА [КАТАЛОГ_НАЧАЛЬНЫХ_ДАННЫХ]\n"
                             "Каталог по умолчанию: %s\n",
                     argv[0], server::DefaultSeedDir().c_str());
        return 2;
    }
    try {
        server::Server store(argv[1]);
        store.Seed(argc == 3 ? argv[2] : server::DefaultSeedDir());
        std::printf("Хранилище %s заполнено начальными данными.\n", argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
