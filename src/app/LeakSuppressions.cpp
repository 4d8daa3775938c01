// Points LeakSanitizer at tests/lsan.supp (see there why), so that the suppressions hold however
// a sanitizer build of the program or a test is started. Compiled in only under the sanitizers,
// with the options that brisalm_leak_suppressions (the top-level CMakeLists.txt) gives.
extern "C" const char* __lsan_default_options() {
    return BRISALM_LSAN_OPTIONS;
}
