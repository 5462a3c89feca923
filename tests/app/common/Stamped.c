/* A program that only carries a version stamp (see CMakeLists.txt). */
int main(void)
{
    return 0;
}
