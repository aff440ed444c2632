// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* Starts the program with the requests to end it (SIGTERM, SIGINT, SIGHUP)
 * held back. Loading Qt takes the dynamic loader from tens to hundreds of
 * milliseconds on a busy machine, and a signal in that time would kill the
 * process before any code of the program has run. A blocked signal stays
 * pending across exec, so the program meets it as soon as its own handlers
 * are in place, and ends cleanly. Linked statically, this launcher needs no
 * loader of its own and gets to its first line at once. */
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    (void)argc;
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    sigprocmask(SIG_BLOCK, &ending, NULL);

    /* The program lies where the build and the installation put it, relative to this launcher. */
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        fprintf(stderr, "teplomery: cannot find where the program is installed: %s\n", strerror(errno));
        return 1;
    }
    path[length] = '\0';
    char *slash = strrchr(path, '/');
    const size_t directory = slash ? (size_t)(slash - path + 1) : 0;
    if (directory + sizeof PROGRAM_FROM_LAUNCHER > sizeof path) {
        fputs("teplomery: the program's path is too long\n", stderr);
        return 1;
    }
    memcpy(path + directory, PROGRAM_FROM_LAUNCHER, sizeof PROGRAM_FROM_LAUNCHER);
    execv(path, argv);
    fprintf(stderr, "teplomery: cannot start %s: %s\n", path, strerror(errno));
    return 1;
}
