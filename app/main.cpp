// The program: the one application object and the platform's entry.
#include "app/albumapp.h"

CAlbumApp theApp;

int main(int, char** argv) {
  // The program reads no arguments; not even the windowing system gets them.
  int argc = 1;
  char* args[] = {argv[0], nullptr};
  return RunApplication(argc, args);
}
