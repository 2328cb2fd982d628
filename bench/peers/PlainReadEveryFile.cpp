// The floor of loading: every file of the data folder opened, read whole and closed, one
// after the other on one thread, and nothing else.
//
//     bench_read_every_file DATA_FOLDER
#include "bench/peers/PeerRecords.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    std::printf("%zu\n", fdx::peer::ReadRecords(argv[1]).size());
    return 0;
}
