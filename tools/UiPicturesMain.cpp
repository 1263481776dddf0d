// vorn-ui-pictures OUTDIR: writes the HUD's pictures as content/ holds them.
#include <cstdio>

#include "tools/UiPictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorn-ui-pictures OUTDIR\n");
        return 2;
    }
    std::string error;
    if (!vorn::tools::WriteUiPictures(argv[1], error)) {
        std::fprintf(stderr, "vorn-ui-pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
