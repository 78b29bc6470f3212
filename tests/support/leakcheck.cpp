// fontconfig keeps a few blocks of its configuration until the process
// ends; the leak checker of sanitized builds would count them against every
// test that draws text. Only those allocations are exempted, and only in the
// test programs: the product itself carries no suppression.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
