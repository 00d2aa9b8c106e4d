// The sanitizers' options, built into every program of a -DBRENVOLT_SANITIZE=ON build: the
// runtimes ask for them at start, before main, so they hold for the tests, for the programs
// the tests start (brenvolt-cli, brenvolt under Xvfb) and for a run by hand alike. The
// variables ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override them one by one.
extern "C" {
const char* __asan_default_options();
const char* __ubsan_default_options();
const char* __lsan_default_options();

const char* __asan_default_options() {
  return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
         "strict_init_order=1";
}

// Undefined behaviour ends the program with its stack, so the test that met it fails.
const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}

// Leaks at exit fail the run, except those of the outside libraries named in lsan.supp.
const char* __lsan_default_options() {
  return "suppressions=" BRENVOLT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}
