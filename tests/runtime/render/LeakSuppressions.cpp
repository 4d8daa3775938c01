// Points LeakSanitizer at tests/lsan.supp (see there why), so that the suppressions hold however
// the test is started.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" BRISALM_LSAN_SUPPRESSIONS;
}
