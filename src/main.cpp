/*
 * Program entry: hands the command line to runApplication and returns its exit code.
 */
#include "app/Application.h"

int main(int argc, char *argv[])
{
    return quintor::runApplication(argc, argv);
}
