// llvmpipe allocates with calloc from shader code it compiles at run time; those frames have
// no module a suppression file could name, so the allocator itself is matched. Nimbic's own
// code does not call calloc, so its leaks are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:__interceptor_calloc\n"; }
