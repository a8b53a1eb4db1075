#include "bildetolk/Tolketjeneste.h"

#include <csignal>
#include <cstdlib>

// Bildetolk with faults to order, by the file name of the picture: "krasj" ends the process with
// a segmentation fault in the middle of the decode and "avbryt" aborts it there. Every other
// picture is decoded as Bildetolk does.
int main()
{
    return bildetolk::Kjor([](const platform::decoding::Request& foresporsel) {
        const QByteArray navn = foresporsel.path.mid(foresporsel.path.lastIndexOf('/') + 1);
        if (navn.contains("krasj"))
            std::raise(SIGSEGV);
        if (navn.contains("avbryt"))
            std::abort();
    });
}
