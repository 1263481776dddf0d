#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vorn %s\n", VORN_VERSION);
            return 0;
        }
    }
    std::printf("vorn %s: the game itself is not built yet; try --version\n", VORN_VERSION);
    return 0;
}
