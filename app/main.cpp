#include <cstdio>

int main() {
  std::puts("quenfold");
  return 0;
}
