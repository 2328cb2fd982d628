#pragma once

#include <cstdint>

namespace fdx::test {

// Once armed, the Nth call of write() or fsync() in this process fails, through whichever
// library it comes (our files, Qt's, the C library's own calls aside); with kFullDisk every
// call after it fails too, as on a disk that has filled, with kOneWrite only that one.
class WriteFaults {
public:
    enum Kind { kFullDisk, kOneWrite };

    static void arm(std::uint32_t n, Kind kind);
    // Whether a fault was met since arm(); no call fails after this.
    static bool disarm();
};

} // namespace fdx::test
