#pragma once

// Ends the process with the status, once Qt has torn down its windows and
// the display connection.
[[noreturn]] void exitProcess(int status);
