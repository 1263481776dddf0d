// vorn-videos OUTDIR: writes the story's video clips under OUTDIR, as content/ holds them.
#include <cstdio>
#include <string>

#include "tools/StoryVideos.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorn-videos OUTDIR\n");
        return 2;
    }
    std::string error;
    if (!vorn::tools::WriteStoryVideos(argv[1], error)) {
        std::fprintf(stderr, "vorn-videos: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
