// Entry point of the three simulator programs; the build's back-end library is linked in.
#include "Win_Verwaltung.h"

int main() { return Programmblock(); }
