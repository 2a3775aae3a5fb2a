// Kelvaro, the application server.

#include "server/program.h"

int main(int argc, char** argv)
{
    return orvane::server::runProgram(argc, argv);
}
