// fontconfig keeps a few blocks of its configuration until the process
// ends; the leak checker of sanitized builds would count them against every
// test that draws text. Only those allocations are exempted, and only in the
// test and fuzz programs: the product itself carries no suppression. On a real X
// display (the look checks) the D-Bus library keeps its connection block the
// same way. SANE's test backend (the scanner tests' scanner) can drop its
// reader's buffer in a race of its own when a scan ends.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STITCHORA_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(STITCHORA_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libsane-test.so\n";
}
#endif
