/* A program that does nothing, only there to carry a version stamp. */
int main(void) { return 0; }
