#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::puts("barvell1d " BARVELL_VERSION);
    return 0;
}
