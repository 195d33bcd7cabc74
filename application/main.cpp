/*
 * Passes the arguments through and returns run_program's status as the exit code.
 */
#include "application/run_program.h"

int main(int argc, char* argv[])
{
    return vantrel::run_program(argc, argv);
}
