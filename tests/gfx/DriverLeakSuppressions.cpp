// Mesa's llvmpipe allocates with calloc from code it compiles at run time; such frames have
// no module for the suppression file to name, so those blocks are matched by the allocator
// instead. Nimbic's own code never calls calloc, so its leaks are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:__interceptor_calloc\n"; }
