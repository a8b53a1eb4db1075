/*
 * Runs the decoding service without a callback, its result the exit code.
 */
#include "bildetolk/Tolketjeneste.h"

int main()
{
    return bildetolk::Kjor();
}
