// fontconfig keeps a few blocks of its configuration until the process
// ends; the leak checker of sanitized builds would count them against every
// program that draws text. Only those allocations are exempted.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
