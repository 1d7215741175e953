// Entry point of the game program. The headless runner and the window front end share the
// same game; this file only picks one from the command line.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("usage: verbosa [--headless] [--script FILE] [--data-dir DIR] [--assets DIR] [--lang CODE] "
                "[--seed N] [--server URL]");
      return 0;
    }
  }
  std::fputs("verbosa: the runner is not built yet\n", stderr);
  return 2;
}
