/* A library with one function, only there to carry (or not) a version stamp. */
int fileversion_probe(void) { return 42; }
