// Points LeakSanitizer at tests/lsan.supp (see there why), so that the suppressions hold however
// a sanitizer build of the program or a test is started. Compiled in only under the sanitizers
// (brisalm_leak_suppressions in the top-level CMakeLists.txt).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" BRISALM_LSAN_SUPPRESSIONS;
}
