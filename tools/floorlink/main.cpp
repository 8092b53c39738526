// A program of one floor's objects: nothing runs, the link is the check.
int main() { return 0; }
