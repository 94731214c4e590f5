#include <cstdio>

int main() {
    std::fputs("folivex-convert: not built yet\n", stderr);
    return 2;
}
