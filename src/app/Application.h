#pragma once

namespace quintor {
// The program: reads the command line, creates the long-lived objects and runs the loop.
int runApplication(int argc, char *argv[]);
}
