// A program with exactly one undefined behaviour (a signed overflow) and exactly one leak:
// scripts/sanitize.sh runs it first and stops unless its counting finds one of each.
#include <climits>
#include <cstdio>

// Written through a volatile pointer so that the compiler keeps the allocation.
static int *volatile held;

__attribute__((noinline)) static void leak() {
    held = new int[8];
    held = nullptr;
}

// The operand comes from argc: a constant would be folded at compile time.
__attribute__((noinline)) static int next(int n) { return n + 1; }

int main(int argc, char **) {
    leak();
    std::printf("%d\n", next(INT_MAX - 1 + argc));
    return 0;
}
