/*
 * Hands the command line to runLumarest and returns its result.
 */
#include "presentation/app/lumarest_application.h"

int main(int argc, char** argv) {
    return lumarest::runLumarest(argc, argv);
}
