/* Test helper: exits with argv[1]; writes argv[2..] one per line to $PROBE_OUT.
 * "leader-exits": its first thread ends at once, a second one goes on until its input ends. */
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void *readToTheEnd(void *unused)
{
    char buffer[64];
    (void)unused;
    while (fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    exit(0);
}

int main(int argc, char **argv)
{
    if (argc > 1 && strcmp(argv[1], "leader-exits") == 0) {
        pthread_t reader;
        if (pthread_create(&reader, NULL, readToTheEnd, NULL) != 0)
            return 1;
        pthread_exit(NULL);
    }
    const char *out = getenv("PROBE_OUT");
    if (out) {
        FILE *f = fopen(out, "w");
        if (f) {
            for (int i = 2; i < argc; ++i)
                fprintf(f, "%s\n", argv[i]);
            fclose(f);
        }
    }
    if (argc > 1 && strcmp(argv[1], "kill") == 0)
        raise(SIGTERM);
    return argc > 1 ? atoi(argv[1]) : 0;
}
