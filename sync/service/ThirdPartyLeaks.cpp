// Built, under LeakSanitizer only, into the programs and tests that link the receipt reader or
// the receipt generator. Blocks that libraries of the system keep from their set-up for the
// life of the process are theirs and no leak of this program: glibc's argz code under
// Tesseract's dependencies (libarchive, libcurl) and the locale set-up when a locale path is
// set, and fontconfig's font cache under the generator's text.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:__argz_add_sep\n"
           "leak:libfontconfig.so\n";
}

// The list of suppressions used would land on the standard error the tests read.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
