// Stitchora: embroidery and quilting design program.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Stitchora 0.1");
            return 0;
        }
    }
    return 0;
}
