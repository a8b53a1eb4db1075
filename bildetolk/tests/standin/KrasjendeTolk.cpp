#include "bildetolk/Tolketjeneste.h"

#include <csignal>
#include <cstdlib>

// Bildetolk with faults to order, by the file name of the picture: "krasj" ends the process with
// a segmentation fault as it reads the file (the header, or the pixels in the middle of a decode
// the program holds the budget for) and "avbryt" aborts it there. Every other picture is decoded
// as Bildetolk does.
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
