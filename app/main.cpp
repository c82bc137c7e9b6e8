// saltwake: the game's entry point. See README.md for the command line.
#include <cstdio>

int main() {
    std::puts("saltwake");
    return 0;
}
