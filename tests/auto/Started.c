/* A program the updater updates and starts again: writes the file it runs from to the
   file named by $AUTO_STARTED_OUT, then ends. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(void)
{
    const char *out = getenv("AUTO_STARTED_OUT");
    char exe[4096] = {0};
    if (!out || readlink("/proc/self/exe", exe, sizeof exe - 1) < 0)
        return 1;
    FILE *f = fopen(out, "w");
    if (!f)
        return 1;
    fprintf(f, "%s\n", exe);
    fclose(f);
    return 0;
}
