/*
 * Program entry: hands the arguments to CairnsetMain and returns its result as the exit code.
 */
#include "CairnsetU.h"

int main(int argc, char** argv) { return cairnset::CairnsetMain(argc, argv); }
