/* Test helper: exits with argv[1]; writes argv[2..] one per line to $PROBE_OUT. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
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
