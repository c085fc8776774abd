// The shipped game allocates through jemalloc: a round makes and drops thousands of small objects
// (card views, tweens, callbacks), where its thread caches and size classes cost less than the C
// library's bins. One arena: the main thread does nearly all the work, and an arena per worker
// thread only keeps pages of its own.
extern "C" {
// jemalloc reads its options from this symbol at its first allocation.
const char* malloc_conf = "narenas:1";
}
