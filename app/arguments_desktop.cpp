#include "arguments.h"

CommandLine readArguments(int argc, char **argv)
{
    return parseCommandLine(argc, argv);
}
